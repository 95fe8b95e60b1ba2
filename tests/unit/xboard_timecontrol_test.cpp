// The budget the engine gives itself from the interface's clock commands.
#include <gtest/gtest.h>

#include <cmath>

#include "interface/timecontrol.h"

namespace {

struct BudgetCase {
    const char* what;
    int moves_per_control;
    int increment_s;
    long long otim_cs;  // -1: no "otim" before the "time"
    int latch;
    int plies_played;  // since the game's start or set-up, as the engine is about to move
    long long time_cs;
    int budget_ms;
    int latch_after;
};

#if VERDALO_WINDOWS
const BudgetCase windows_cases[] = {
    // A single period: a 30th, a 40th when the opponent has more, plus the
    // increment; there is no low-clock case.
    {"one period, level", 0, 0, 6000, 0, 0, 6000, 60000 / 30, 0},
    {"one period, behind", 0, 12, 9000, 0, 0, 6000, 60000 / 40 + 12000, 0},
    {"one period, 9 seconds", 0, 0, 50000, 0, 0, 900, 9000 / 40, 0},
    // Forty moves: the moves left, this one included; an eighth for the
    // last two before the control (which sets the latch), then a tenth or
    // a twentieth.
    {"level 40, White's first move", 40, 0, 30000, 0, 0, 30000, 300000 / 40, 0},
    {"level 40, Black's first move", 40, 0, 30000, 0, 1, 30000, 300000 / 40, 0},
    {"level 40, White's 38th move", 40, 0, 30000, 0, 74, 3000, 30000 / 3, 0},
    {"level 40, White's 39th move", 40, 0, 30000, 0, 76, 3000, 30000 / 8, 1},
    {"level 40, Black's 39th move", 40, 0, 30000, 0, 77, 3000, 30000 / 8, 1},
    {"after the control, opponent not far ahead", 40, 0, 30200, 1, 80, 30000, 300000 / 10, 1},
    {"after the control, opponent far ahead", 40, 0, 34000, 1, 80, 30000, 300000 / 20, 1},
    // A period of one move has only its last move.
    {"one move a period", 1, 0, 30000, 0, 0, 30000, 300000 / 8, 1},
    // A game entered past a control (in force mode): the moves of the
    // period it has reached count.
    {"White's 41st move, entered", 40, 3, 30000, 0, 80, 30000, 300000 / 40, 0},
    {"Black's 76th move, entered", 40, 0, 40000, 0, 151, 30000, 300000 / 5, 0},
    // Never more than 80 per cent of the clock less the overhead (50 ms),
    // nor than the clock less its reserve.
    {"increment above the clock", 0, 1, 12000, 0, 0, 100, 800 - 50, 0},
    {"increment above the clock, 3 s", 0, 5, 12000, 0, 0, 300, 2400 - 50, 0},
    {"one move a period, clock below the reserve", 1, 0, 100, 0, 0, 4, 0, 1},
    {"huge increment", 0, 100000, 0, 0, 0, 6000, 48000 - 50, 0},
};

TEST(TimeBudget, FollowsTheWindowsClockRule) {
    for (const BudgetCase& c : windows_cases) {
        ClockSettings clock;
        level_settings(clock, c.moves_per_control, c.increment_s);
        if (c.otim_cs >= 0) clock.opponent_time_ms = clamp_ms(c.otim_cs, 10);
        clock.control_latch = c.latch;
        EXPECT_EQ(time_budget(clock, c.time_cs, c.plies_played), c.budget_ms) << c.what;
        EXPECT_EQ(clock.control_latch, c.latch_after) << c.what;
    }
}
#else

const BudgetCase budget_cases[] = {
    // Forty moves in five minutes: White's and Black's first moves both
    // have the whole period, 40 moves, before them.
    {"level 40, White's first move", 40, 0, 30000, 0, 0, 30000, 300000 / 40, 0},
    {"level 40, Black's first move", 40, 0, 30000, 0, 1, 30000, 300000 / 40, 0},
    {"level 40, White's twentieth move", 40, 0, 30000, 0, 38, 12000, 120000 / 21, 0},
    {"level 40, Black's twentieth move", 40, 0, 30000, 0, 39, 12000, 120000 / 21, 0},
    // The 40th move is the last before the control: a quarter of the
    // clock, and the latch is set for the rest of the game.
    {"White's 40th move", 40, 0, 30000, 0, 78, 3000, 30000 / 4, 1},
    {"Black's 40th move", 40, 0, 30000, 0, 79, 3000, 30000 / 4, 1},
    {"White's 39th move", 40, 0, 30000, 0, 76, 3000, 30000 / 2, 0},
    {"Black's 39th move", 40, 0, 30000, 0, 77, 3000, 30000 / 2, 0},
    {"after the control, ahead", 40, 0, 20000, 1, 80, 30000, 300000 / 16, 1},
    {"after the control, level", 40, 0, 30000, 1, 80, 30000, 300000 / 25, 1},
    {"after the control, behind", 40, 0, 40000, 1, 80, 30000, 300000 / 25, 1},
    // A single period with an increment.
    {"level 0 2 12, behind", 0, 12, 9000, 0, 0, 6000, 60000 / 36 + 12000, 0},
    {"level 0 2 12, ahead", 0, 12, 3000, 0, 0, 6000, 60000 / 26 + 12000, 0},
    {"level 0, equal clocks", 0, 0, 6000, 0, 11, 6000, 60000 / 26, 0},
    {"level 0, no otim yet", 0, 0, -1, 0, 0, 6000, 60000 / 26, 0},
    // Ten seconds or less: the rule pretends to have four seconds, behind
    // an opponent who has 4.1 seconds.
    {"9 seconds, one period", 0, 0, 50000, 0, 0, 900, 4000 / 36, 0},
    {"10 seconds exactly, one period", 0, 0, 50000, 0, 0, 1000, 4000 / 36, 0},
    {"just over 10 seconds", 0, 0, 50000, 0, 0, 1001, 10010 / 36, 0},
    {"9 seconds, level 40", 40, 0, 50000, 0, 0, 900, 4000 / 40, 0},
    {"9 seconds after the control", 40, 0, 50000, 1, 80, 900, 4000 / 25, 1},
    {"9 seconds, increment", 0, 2, 50000, 0, 0, 900, 900, 0},
    // With less than four seconds really left, never more than a tenth of
    // the real clock.
    {"1 second left", 40, 0, 50000, 0, 0, 100, 100, 0},
    {"0.3 seconds left", 0, 0, 50000, 0, 0, 30, 30, 0},
    {"last move before control, 2 seconds", 40, 0, 50000, 0, 78, 200, 200, 1},
    {"flag down", 40, 0, 50000, 0, 0, 0, 0, 0},
    {"negative clock", 40, 0, 50000, 0, 0, -500, 0, 0},
    // A game entered past a control (in force mode): the moves of the
    // period it has reached count.
    {"White's 41st move, entered", 40, 0, 30000, 0, 80, 30000, 300000 / 40, 0},
    {"Black's 76th move, entered", 40, 0, 40000, 0, 151, 30000, 300000 / 5, 0},
    {"White's 80th move, entered", 40, 3, 30000, 0, 158, 30000, 300000 / 4, 1},
    // Never more than 80 per cent of the clock less the overhead (50 ms),
    // nor than the clock less its reserve.
    {"increment above the clock", 0, 60, 12000, 0, 0, 1100, 8800 - 50, 0},
    {"increment near the clock", 0, 10, 12000, 0, 0, 1100, 8800 - 50, 0},
    {"increment within the share", 0, 5, 12000, 0, 0, 1100, 11000 / 36 + 5000, 0},
    {"huge increment", 0, 100000, 0, 0, 0, 6000, 48000 - 50, 0},
    {"clock below the reserve", 0, 0, 100, 0, 0, 4, 0, 0},
    // Huge clocks are held at the longest budget.
    {"huge clock", 0, 0, 0, 0, 0, 1LL << 40, 33554432 / 26, 0},
    {"huge clock, last move", 40, 0, 0, 0, 78, 9000000000LL, 33554432 / 4, 1},
};

TEST(TimeBudget, FollowsTheClockRule) {
    for (const BudgetCase& c : budget_cases) {
        ClockSettings clock;
        level_settings(clock, c.moves_per_control, c.increment_s);
        if (c.otim_cs >= 0) clock.opponent_time_ms = clamp_ms(c.otim_cs, 10);
        clock.control_latch = c.latch;
        const int budget = time_budget(clock, c.time_cs, c.plies_played);
        EXPECT_EQ(budget, c.budget_ms) << c.what;
        EXPECT_EQ(clock.control_latch, c.latch_after) << c.what;
        EXPECT_GE(budget, 0) << c.what;
        EXPECT_LE(budget, UNLIMITED_TIME_MS) << c.what;
    }
}

TEST(TimeBudget, LowClockTakesTheOpponentAsSlightlyAhead) {
    ClockSettings clock;
    clock.opponent_time_ms = 100000;
    time_budget(clock, 900, 0);
    EXPECT_EQ(clock.opponent_time_ms, 4100);
    clock.opponent_time_ms = 100000;
    time_budget(clock, 1001, 0);
    EXPECT_EQ(clock.opponent_time_ms, 100000);
}

TEST(TimeBudget, LatchStaysForTheRestOfTheGame) {
    ClockSettings clock;
    level_settings(clock, 40, 0);
    clock.opponent_time_ms = 10000;
    EXPECT_EQ(time_budget(clock, 2000, 78), 20000 / 4);
    // The next period: the moves-left count would say 40 again, but the
    // latched rule holds.
    EXPECT_EQ(time_budget(clock, 62000, 80), 620000 / 16);
    EXPECT_EQ(time_budget(clock, 62000, 160), 620000 / 16);
    EXPECT_EQ(clock.control_latch, 1);
}

TEST(TimeBudget, IncrementOnlyInASinglePeriod) {
    ClockSettings clock;
    level_settings(clock, 40, 5);
    clock.opponent_time_ms = 30000;
    EXPECT_EQ(time_budget(clock, 30000, 0), 300000 / 40);
}
#endif

TEST(TimeBudget, AFixedTimePerMoveIsOnlyCappedByTheClock) {
    struct Case {
        const char* what;
        int moves_per_control;
        int fixed_ms;
        long long time_cs;
        int budget_ms;
    };
    // The same in both builds: neither the moves to the control nor the
    // low-clock rule play a part.
    const Case cases[] = {
        {"st 1, a minute left", 0, 1000, 6000, 1000},
        {"st 1, level 40, last move before the control", 40, 1000, 6000, 1000},
        {"st 1, half a second left", 0, 1000, 50, 400 - 50},
        {"st 1, a second left", 0, 1000, 100, 800 - 50},
        {"st 1, 1.3 seconds left", 0, 1000, 130, 1040 - 50},
        {"st 20, twenty seconds left", 0, 20000, 2000, 16000 - 50},
        {"st 0.5, nine seconds left", 0, 500, 900, 500},
        {"st 0, a minute left", 0, 0, 6000, 0},
        {"st 1, flag down", 0, 1000, -10, 0},
    };
    for (const Case& c : cases) {
        ClockSettings clock;
        level_settings(clock, c.moves_per_control, 0);
        clock.fixed_time_ms = c.fixed_ms;
        clock.opponent_time_ms = 100000;
        EXPECT_EQ(time_budget(clock, c.time_cs, 78), c.budget_ms) << c.what;
        EXPECT_EQ(clock.control_latch, 0) << c.what;
        EXPECT_EQ(clock.opponent_time_ms, 100000) << c.what;
    }
}

TEST(TimeBudget, LevelEndsAFixedTimePerMove) {
    ClockSettings clock;
    clock.fixed_time_ms = 1000;
    level_settings(clock, 0, 0);
    EXPECT_EQ(clock.fixed_time_ms, -1);
}

TEST(SecondsMs, TakesFractionsOfASecond) {
    struct Case {
        double seconds;
        int ms;
    };
    const Case cases[] = {
        {1, 1000},
        {0.5, 500},
        {0.01, 10},
        {0.29, 290},
        {2.0006, 2001},
        {0, 0},
        {-3, 0},
        {33554.4, 33554400},
        {1e300, 33554432},
        {1e-9, 0},
        {33554.432, 33554432},
    };
    for (const Case& c : cases) EXPECT_EQ(seconds_ms(c.seconds), c.ms) << c.seconds;
    EXPECT_EQ(seconds_ms(std::nan("")), 0);
    EXPECT_EQ(seconds_ms(HUGE_VAL), UNLIMITED_TIME_MS);
}

TEST(ClockCap, LeavesTheReserveOnTheClock) {
    struct Case {
        int move_overhead_ms;
        int clock_ms;
        int cap_ms;
    };
    const Case cases[] = {
        {DEFAULT_MOVE_OVERHEAD_MS, 60000, 48000 - 50},
        {DEFAULT_MOVE_OVERHEAD_MS, 11000, 8800 - 50},
        {DEFAULT_MOVE_OVERHEAD_MS, 1000, 800 - 50},
        {DEFAULT_MOVE_OVERHEAD_MS, 1700, 1360 - 50},
        {DEFAULT_MOVE_OVERHEAD_MS, 62, 0},
        {DEFAULT_MOVE_OVERHEAD_MS, 50, 0},
        {DEFAULT_MOVE_OVERHEAD_MS, 0, 0},
        {DEFAULT_MOVE_OVERHEAD_MS, UNLIMITED_TIME_MS, 26843545 - 50},
        {300, 6000, 4800 - 300},
        {300, 20000, 16000 - 300},
        {0, 10, 8},
    };
    for (const Case& c : cases) {
        ClockSettings clock;
        clock.move_overhead_ms = c.move_overhead_ms;
        EXPECT_EQ(clock_cap_ms(clock, c.clock_ms), c.cap_ms)
            << c.move_overhead_ms << " " << c.clock_ms;
    }
}

TEST(TimeBudget, TheMoveOverheadIsASetting) {
    ClockSettings clock;
    level_settings(clock, 0, 20);
    clock.move_overhead_ms = 700;
    EXPECT_EQ(time_budget(clock, 1500, 0), 12000 - 700);
    clock.move_overhead_ms = 0;
    EXPECT_EQ(time_budget(clock, 1500, 0), 12000);
}

TEST(MovesToControl, CountsThisMoveUpToTheControl) {
    struct Case {
        int moves_per_control, moves_made, left;
    };
    const Case cases[] = {
        {40, 0, 40}, {40, 1, 39},  {40, 38, 2}, {40, 39, 1}, {40, 40, 40},
        {40, 79, 1}, {40, 80, 40}, {1, 0, 1},   {1, 7, 1},   {2, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moves_to_control(c.moves_per_control, c.moves_made), c.left)
            << c.moves_per_control << " " << c.moves_made;
}

struct ClampCase {
    long long count;
    int unit_ms;
    int ms;
};

TEST(ClampMs, HoldsClockFiguresInRange) {
    const ClampCase cases[] = {
        {0, 10, 0},
        {-1, 10, 0},
        {-9000000000000LL, 1000, 0},
        {6000, 10, 60000},
        {3355443, 10, 33554430},
        {3355444, 10, 33554432},
        {33554, 1000, 33554000},
        {33555, 1000, 33554432},
        {1LL << 62, 1000, 33554432},
        {9223372036854775807LL, 10, 33554432},
    };
    for (const ClampCase& c : cases) EXPECT_EQ(clamp_ms(c.count, c.unit_ms), c.ms) << c.count;
}

TEST(LevelSettings, ReadsMovesAndIncrement) {
    ClockSettings clock;
    level_settings(clock, 40, 0);
    EXPECT_EQ(clock.moves_per_control, 40);
    EXPECT_EQ(clock.increment_ms, 0);
    level_settings(clock, 0, 12);
    EXPECT_EQ(clock.moves_per_control, 0);
    EXPECT_EQ(clock.increment_ms, 12000);
    level_settings(clock, -3, -2);
    EXPECT_EQ(clock.moves_per_control, 0);
    EXPECT_EQ(clock.increment_ms, 0);
    level_settings(clock, 1LL << 50, 1LL << 50);
    EXPECT_GT(clock.moves_per_control, 0);
    EXPECT_EQ(clock.increment_ms, UNLIMITED_TIME_MS);
}

}  // namespace
