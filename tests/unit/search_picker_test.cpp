// The move picker's order: highest score first, the earlier move on a tie,
// moves scored -32000 or less never, each move once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "search/search.h"
#include "support/worker.h"

namespace {

// The order a stable sort by descending score gives.
std::vector<int> expected_order(int begin, const std::vector<int>& scores) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(scores.size()); i++)
        if (scores[i] > -INFINITE_SCORE) order.push_back(begin + i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scores[a - begin] > scores[b - begin]; });
    return order;
}

std::vector<int> picked_order(Worker& w, int begin, const std::vector<int>& scores) {
    for (size_t i = 0; i < scores.size(); i++) w.pos.move_list[begin + i].score = scores[i];
    MovePicker picker(w, begin, begin + static_cast<int>(scores.size()));
    std::vector<int> order;
    int score;
    for (int i; (i = picker.pick(score)) >= 0;) {
        EXPECT_EQ(score, w.pos.move_list[i].score);
        order.push_back(i);
    }
    return order;
}

TEST(MovePicker, HighestFirstEarlierOnATieExcludedNever) {
    TestWorker worker;
    Worker& w = *worker;

    const std::vector<std::vector<int>> cases = {
        {},
        {0},
        {0, 0, 0, 0},
        {5, 0, 7, 0, 7, 0, -3, 0, 5},
        {0, 0, 0, 50000, 0, 90000, 0, 0},
        {-5, -1, 0, -5, 0, 3},
        {-32000, 0, -40000, 12, 0},
        {-32000, -32000},
        {0, -32000, 0, 0, 1},
    };
    for (int begin : {0, 512 * 3}) {
        for (const auto& scores : cases)
            EXPECT_EQ(picked_order(w, begin, scores), expected_order(begin, scores));
    }
    // Lists of the sizes the search sees, mostly zeros with a few ties among
    // the others, as quiet moves without history and captures give.
    uint32_t random = 12345;
    for (int round = 0; round < 300; round++) {
        std::vector<int> scores(1 + round % 60);
        for (int& s : scores) {
            random = random * 1103515245u + 12345u;
            const int r = static_cast<int>(random >> 16) % 10;
            s = r < 5 ? 0 : r < 9 ? (r - 6) * 1000 : -INFINITE_SCORE;
        }
        EXPECT_EQ(picked_order(w, 512, scores), expected_order(512, scores)) << "round " << round;
    }
}

}  // namespace
