// Perft totals of well-known positions, read from tests/data/perft.epd.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "position/position.h"
#include "position/setup.h"

struct PerftCase {
    std::string fen;
    std::vector<uint64_t> counts;  // counts[d - 1] is the total at depth d
};

static std::vector<PerftCase> read_epd() {
    std::ifstream in(VERDALO_SOURCE_DIR "/tests/data/perft.epd");
    std::vector<PerftCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        PerftCase c;
        std::istringstream fields(line);
        std::getline(fields, c.fen, ';');
        std::string field;
        while (std::getline(fields, field, ';')) {
            std::istringstream f(field);
            std::string depth;
            uint64_t n;
            f >> depth >> n;
            c.counts.push_back(n);
        }
        cases.push_back(c);
    }
    return cases;
}

// Both modes: counting the last ply without making its moves (the pin and
// king tests), and making every leaf, which tests make, unmake and the
// full legality test as well.
TEST(Perft, PublicPositions) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    auto cases = read_epd();
    ASSERT_EQ(cases.size(), 6u);
    for (const auto& c : cases) {
        ASSERT_TRUE(setup_fen(pos, c.fen.c_str())) << c.fen;
        for (size_t d = 1; d <= c.counts.size(); d++) {
            EXPECT_EQ(perft(pos, static_cast<int>(d)), c.counts[d - 1]) << c.fen << " depth " << d;
            EXPECT_EQ(perft_make_leaves(pos, static_cast<int>(d)), c.counts[d - 1])
                << c.fen << " depth " << d << ", every leaf made";
        }
    }
}
