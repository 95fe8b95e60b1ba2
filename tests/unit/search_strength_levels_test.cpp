// The strength levels across the whole range of UCI_Elo: each Elo point up
// sees at least as deep and as many nodes and pushes its scores no more,
// the top is the ordinary search, and the levels just below it are still
// limited, leading up to what full strength searches in a game.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "position/state.h"
#include "search/strength.h"

namespace {

// A level without a node limit searches as many nodes as it likes.
int64_t node_reach(const StrengthLevel& level) {
    return level.nodes > 0 ? level.nodes : std::numeric_limits<int64_t>::max();
}

TEST(StrengthLevels, EveryEloPointUpIsNoWeaker) {
    StrengthLevel below = strength_level(WEAKEST_ELO);
    for (int elo = WEAKEST_ELO + 1; elo <= FULL_STRENGTH_ELO; elo++) {
        const StrengthLevel level = strength_level(elo);
        EXPECT_GE(level.depth, below.depth) << "at " << elo;
        // The weakest levels are held by their depth alone.
        if (below.nodes > 0) {
            EXPECT_GE(node_reach(level), below.nodes) << "at " << elo;
        }
        EXPECT_LE(level.spread, below.spread) << "at " << elo;
        EXPECT_LE(level.lines, below.lines) << "at " << elo;
        below = level;
    }
}

TEST(StrengthLevels, TheTopAndAboveAreFullStrength) {
    for (int elo : {FULL_STRENGTH_ELO, FULL_STRENGTH_ELO + 1, 100000}) {
        const StrengthLevel level = strength_level(elo);
        EXPECT_EQ(level.depth, MAX_PLY) << "at " << elo;
        EXPECT_EQ(level.nodes, 0) << "at " << elo;
        EXPECT_EQ(level.lines, 1) << "at " << elo;
        EXPECT_EQ(level.spread, 0) << "at " << elo;
    }
}

TEST(StrengthLevels, LevelsBelowTheTopAreLimited) {
    // Between the strongest limited step (1800) and the top the levels
    // grow towards full strength's reach in a game, a few million nodes a
    // move, and none of them is full strength yet.
    const StrengthLevel at_1800 = strength_level(1800);
    EXPECT_EQ(at_1800.nodes, 300000);
    EXPECT_EQ(at_1800.spread, 25);
    for (int elo = 1801; elo < FULL_STRENGTH_ELO; elo++) {
        const StrengthLevel level = strength_level(elo);
        EXPECT_GT(level.nodes, 300000) << "at " << elo;
        EXPECT_LE(level.nodes, 4000000) << "at " << elo;
        EXPECT_LE(level.spread, 25) << "at " << elo;
        EXPECT_LE(level.depth, MAX_PLY) << "at " << elo;
        EXPECT_GT(level.lines, 1) << "at " << elo;
    }
    const StrengthLevel just_below = strength_level(FULL_STRENGTH_ELO - 1);
    EXPECT_GT(just_below.nodes, 3000000);
    EXPECT_LE(just_below.spread, 1);
}

TEST(StrengthLevels, BelowTheRangeIsTheWeakestLevel) {
    const StrengthLevel weakest = strength_level(WEAKEST_ELO);
    for (int elo : {WEAKEST_ELO - 1, 0, -100000}) {
        const StrengthLevel level = strength_level(elo);
        EXPECT_EQ(level.depth, weakest.depth) << "at " << elo;
        EXPECT_EQ(level.nodes, weakest.nodes) << "at " << elo;
        EXPECT_EQ(level.lines, weakest.lines) << "at " << elo;
        EXPECT_EQ(level.spread, weakest.spread) << "at " << elo;
    }
}

}  // namespace
