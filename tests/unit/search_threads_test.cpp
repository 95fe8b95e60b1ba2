// The helper threads: each gets the main worker's root and limits, the
// nodes they report add up, and a stop ends them all.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/think.h"
#include "search/threads.h"
#include "support/worker.h"

namespace {

// What the helpers saw of the main worker's root, by thread index.
std::atomic<int> seen_side[4];
std::atomic<int> seen_root_end[4];
std::atomic<int> seen_depth_limit[4];
// Each helper's root moves as it was handed them, as from * 128 + to.
int seen_root_moves[4][MAX_MOVES_PER_PLY];

// A helper's job for the tests: records its root, reports nodes by its
// index, and waits for the stop.
void record_and_wait(Worker& h) {
    seen_side[h.thread_index] = h.pos.side;
    seen_root_end[h.thread_index] = h.root_end;
    seen_depth_limit[h.thread_index] = h.limits.depth_limit;
    for (int j = 0; j < h.root_end; j++)
        seen_root_moves[h.thread_index][j] = h.pos.move_list[j].from * 128 + h.pos.move_list[j].to;
    h.published_nodes.store(1000 * h.thread_index, std::memory_order_relaxed);
    while (!stop_search) {
    }
}

TEST(Threads, HelpersSearchTheMainRootAndTheirNodesCount) {
    TestWorker worker;
    Worker& w = *worker;
    new_game_with_tables(w.pos);
    ASSERT_TRUE(setup_fen(w.pos, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"));
    gen_moves(w.pos);
    w.root_end = w.pos.list_start[1];
    w.root_legal_moves = 5;
    w.limits.depth_limit = 7;
    w.nodes = 40;
    w.qnodes = 2;

    ASSERT_TRUE(set_thread_count(4));
    EXPECT_EQ(thread_count(), 4);
    stop_search = 0;
    start_helpers(w, record_and_wait);
    stop_helpers();
    EXPECT_EQ(stop_search, 0) << "the flag is the main search's again";
    for (int i = 1; i < 4; i++) {
        EXPECT_EQ(seen_side[i], BLACK) << i;
        EXPECT_EQ(seen_root_end[i], w.root_end) << i;
        EXPECT_EQ(seen_depth_limit[i], 7) << i;
    }
    EXPECT_EQ(searched_nodes(w), 42 + 1000 + 2000 + 3000);
    // Each helper has the main thread's first move first, then the rest
    // of its moves from its own place among them: helper k of 4 starts
    // k/4 of the way along and wraps round, so that no two start on the
    // same move.
    const int rest = w.root_end - 1;
    ASSERT_GE(rest, 4);
    for (int k = 1; k < 4; k++) {
        const auto move = [&](int j) {
            return w.pos.move_list[j].from * 128 + w.pos.move_list[j].to;
        };
        EXPECT_EQ(seen_root_moves[k][0], move(0)) << k;
        for (int j = 0; j < rest; j++)
            EXPECT_EQ(seen_root_moves[k][1 + j], move(1 + (j + k * rest / 4) % rest))
                << "helper " << k << ", move " << j;
    }

    // Back to one thread: no helper, and only the main worker's nodes.
    ASSERT_TRUE(set_thread_count(1));
    EXPECT_EQ(searched_nodes(w), 42);
    stop_helpers();
}

// A node limit counts the nodes of every thread: with helpers the search
// stops within 1 % of it (testers play games at a node count); one thread
// checks it as ever, every POLL_NODES * INPUT_POLL_EVERY nodes.
TEST(Threads, ANodeLimitCountsEveryThread) {
    const auto worker = std::make_unique<Worker>();
    Worker& w = *worker;
    for (int threads : {1, 4, 8}) {
        for (int64_t limit : {100000, 1000000}) {
            new_game_with_tables(w.pos);
            ASSERT_TRUE(set_thread_count(threads));
            w.limits.depth_limit = MAX_PLY;
            w.limits.time_per_move = NO_TIME_LIMIT_MS;
            w.limits.nodes = limit;
            const SearchResult result = search_position(w);
            ASSERT_EQ(result.outcome, SearchOutcome::MOVE_CHOSEN);
            const int64_t searched = searched_nodes(w);
            EXPECT_GE(searched, limit) << threads << " threads";
            const int64_t most =
                threads == 1 ? limit + POLL_NODES * INPUT_POLL_EVERY : limit + limit / 100;
            EXPECT_LE(searched, most) << threads << " threads, limit " << limit;
        }
    }
    w.limits.nodes = 0;
    ASSERT_TRUE(set_thread_count(1));
}

// A timed search with helpers keeps what their last stop took out of its
// budget, at most a quarter of it, so that its answer, which waits for
// them, comes in time; one thread keeps the whole budget.
TEST(Threads, TheHelpersStopComesOutOfTheBudget) {
    TestWorker worker;
    Worker& w = *worker;
    w.search_start_ms = 1000;
    struct Case {
        int threads, stop_wait_ms, time_per_move, deadline;
    };
    for (const Case& c : {Case{1, 40, 500, 1500}, Case{4, 40, 500, 1460}, Case{4, 40, 100, 1075},
                          Case{8, 0, 500, 1500}}) {
        ASSERT_TRUE(set_thread_count(c.threads));
        shared_state.stop_wait_ms = c.stop_wait_ms;
        w.limits.time_per_move = c.time_per_move;
        set_search_deadline(w);
        EXPECT_EQ(w.search_deadline_ms, c.deadline)
            << c.threads << " threads, " << c.stop_wait_ms << " ms, " << c.time_per_move;
    }
    ASSERT_TRUE(set_thread_count(1));
    EXPECT_EQ(shared_state.stop_wait_ms, 0) << "a new count starts afresh";
}

TEST(Threads, CountsOutsideTheRangeAreRefused) {
    EXPECT_FALSE(set_thread_count(0));
    EXPECT_FALSE(set_thread_count(MAX_THREADS + 1));
    EXPECT_EQ(thread_count(), 1);
}

}  // namespace
