// The words of UCI commands: "go" limits and the search they plan,
// "setoption", and the score as UCI tells it.
#include <gtest/gtest.h>

#include "interface/timecontrol.h"
#include "interface/ucicommand.h"
#include "position/position.h"

namespace {

GoLimits go(const std::string& line, std::vector<std::string>* complaints = nullptr) {
    std::vector<std::string> local;
    return parse_go(split_words(line), 1, complaints ? *complaints : local);
}

TEST(SplitWords, BlanksOfAnyKindSeparate) {
    EXPECT_EQ(split_words("  go\tdepth  5\r"), (std::vector<std::string>{"go", "depth", "5"}));
    EXPECT_TRUE(split_words(" \t\r").empty());
    EXPECT_EQ(split_words(std::string("a\0b", 3)), (std::vector<std::string>{"a", "b"}));
}

TEST(ParseNumber, WholeWordsOnlyHeldInRange) {
    long long v = 7;
    EXPECT_TRUE(parse_number("-250", v));
    EXPECT_EQ(v, -250);
    EXPECT_TRUE(parse_number("99999999999999999999999", v));
    EXPECT_EQ(v, 1000000000000000LL);
    for (const char* bad : {"", "-", "12a", "1.5", "0x10", " 3"})
        EXPECT_FALSE(parse_number(bad, v)) << bad;
}

TEST(ParseGo, ReadsEveryForm) {
    GoLimits g = go("go wtime 300000 btime 290000 winc 2000 binc 1000 movestogo 35");
    EXPECT_EQ(g.wtime, 300000);
    EXPECT_EQ(g.btime, 290000);
    EXPECT_EQ(g.winc, 2000);
    EXPECT_EQ(g.binc, 1000);
    EXPECT_EQ(g.movestogo, 35);
    EXPECT_FALSE(g.infinite);

    g = go("go depth 7 nodes 50000 mate 3 movetime 1500");
    EXPECT_EQ(g.depth, 7);
    EXPECT_EQ(g.nodes, 50000);
    EXPECT_EQ(g.mate, 3);
    EXPECT_EQ(g.movetime, 1500);

    g = go("go ponder wtime 1000 btime 1000");
    EXPECT_TRUE(g.ponder);
    g = go("go infinite searchmoves e2e4 d2d4");
    EXPECT_TRUE(g.infinite);
    EXPECT_EQ(g.searchmoves, (std::vector<std::string>{"e2e4", "d2d4"}));
    // The move list ends at the next keyword.
    g = go("go searchmoves e2e4 depth 3");
    EXPECT_EQ(g.searchmoves, (std::vector<std::string>{"e2e4"}));
    EXPECT_EQ(g.depth, 3);
}

TEST(ParseGo, BadFiguresAreNamedAndPassedOver) {
    struct Case {
        const char* line;
        const char* complaint;
    } cases[] = {
        {"go depth", "go: depth needs a number, ignored"},
        {"go depth x", "go: depth needs a number, ignored"},
        {"go depth 0", "go: depth 0 is out of range, ignored"},
        {"go nodes -3", "go: nodes -3 is out of range, ignored"},
        {"go movestogo 0", "go: movestogo 0 is out of range, ignored"},
        {"go mate -1", "go: mate -1 is out of range, ignored"},
        {"go fast", "go: unknown word 'fast' ignored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> complaints;
        const GoLimits g = go(c.line, &complaints);
        ASSERT_FALSE(complaints.empty()) << c.line;
        EXPECT_EQ(complaints[0], c.complaint) << c.line;
        EXPECT_EQ(g.depth, 0) << c.line;
        EXPECT_EQ(g.nodes, 0) << c.line;
    }
    // A figure without its number leaves the next keyword to be read.
    std::vector<std::string> complaints;
    EXPECT_EQ(go("go mate depth 4", &complaints).depth, 4);
    EXPECT_EQ(complaints.size(), 1u);
}

// Figures taken otherwise than written are held in range and said; a
// clock below zero is an empty clock, which interfaces do send.
TEST(ParseGo, FiguresHeldInRangeAreSaid) {
    const struct {
        const char* line;
        long long GoLimits::*field;
        long long value;
        const char* complaint;  // nullptr: nothing to say
    } cases[] = {
        {"go movetime -5", &GoLimits::movetime, 0, "go: movetime '-5' is below 0, taken as 0"},
        {"go binc -1", &GoLimits::binc, 0, "go: binc '-1' is below 0, taken as 0"},
        {"go wtime -120", &GoLimits::wtime, 0, nullptr},
        {"go depth 9223372036854775807", &GoLimits::depth, MAX_PLY,
         "go: depth '9223372036854775807' is above 64, taken as 64"},
        {"go depth 64", &GoLimits::depth, 64, nullptr},
        {"go nodes 100000000000000000000000", &GoLimits::nodes, NUMBER_LIMIT,
         "go: nodes '100000000000000000000000' is beyond 1000000000000000, taken as "
         "1000000000000000"},
        {"go nodes 1000000000000000", &GoLimits::nodes, NUMBER_LIMIT, nullptr},
        {"go nodes 0001000000000000000", &GoLimits::nodes, NUMBER_LIMIT, nullptr},
        {"go mate +2", &GoLimits::mate, 2, "go: mate '+2' taken as 2"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> complaints;
        const GoLimits g = go(c.line, &complaints);
        EXPECT_EQ(g.*c.field, c.value) << c.line;
        EXPECT_EQ(g.refused, 0) << c.line;
        if (c.complaint) EXPECT_EQ(complaints, std::vector<std::string>{c.complaint}) << c.line;
        else EXPECT_TRUE(complaints.empty()) << c.line;
    }
}

TEST(ParseGo, ClocksBelowZeroAreEmpty) {
    const GoLimits g = go("go wtime -120 btime 5000 winc -5 movetime -1");
    EXPECT_EQ(g.wtime, 0);
    EXPECT_EQ(g.winc, 0);
    EXPECT_EQ(g.movetime, 0);
}

// What plan_search() gives, the search's limits and the front end's
// plan, in the figures the cases below read.
struct Plan {
    int time_ms, depth;
    long long nodes;
    int mate_moves;
    bool wait_for_stop, ponder, exact_time;
};

Plan plan(const GoLimits& limits, int side_to_move, int overhead_ms) {
    SearchLimits search;
    const GoPlan p = plan_search(limits, side_to_move, overhead_ms, search);
    // A search on the opponent's time has no budget until "ponderhit".
    EXPECT_EQ(search.time_per_move, search.pondering ? UNLIMITED_TIME_MS : p.ponderhit_time_ms);
    return {p.ponderhit_time_ms, search.depth_limit,    search.nodes,          search.mate_moves,
            p.wait_for_stop,     search.pondering != 0, search.exact_time != 0};
}

TEST(PlanSearch, LimitsBecomeTheEnginesOwn) {
    Plan p = plan(go("go depth 9"), WHITE, 50);
    EXPECT_EQ(p.depth, 9);
    EXPECT_EQ(p.time_ms, UNLIMITED_TIME_MS);
    EXPECT_FALSE(p.wait_for_stop);

    p = plan(go("go depth 1000"), WHITE, 50);
    EXPECT_EQ(p.depth, MAX_PLY);
    p = plan(go("go"), WHITE, 50);
    EXPECT_EQ(p.depth, MAX_PLY);
    EXPECT_EQ(p.time_ms, UNLIMITED_TIME_MS);

    p = plan(go("go movetime 1000"), BLACK, 50);
    EXPECT_EQ(p.time_ms, 950);
    EXPECT_TRUE(p.exact_time);
    p = plan(go("go movetime 0"), BLACK, 50);
    EXPECT_EQ(p.time_ms, 1);
    p = plan(go("go wtime 60000 btime 60000"), WHITE, 50);
    EXPECT_FALSE(p.exact_time);

    p = plan(go("go infinite wtime 1000 btime 1000"), WHITE, 50);
    EXPECT_TRUE(p.wait_for_stop);
    EXPECT_EQ(p.time_ms, UNLIMITED_TIME_MS);

    // Pondering keeps the budget of its clock for the ponderhit.
    p = plan(go("go ponder wtime 60000 btime 60000"), WHITE, 50);
    EXPECT_TRUE(p.ponder);
    EXPECT_TRUE(p.wait_for_stop);
    EXPECT_EQ(p.time_ms, clock_budget(go("go wtime 60000 btime 60000"), WHITE, 50));

    p = plan(go("go nodes 12345 mate 4"), WHITE, 50);
    EXPECT_EQ(p.nodes, 12345);
    EXPECT_EQ(p.mate_moves, 4);
    EXPECT_EQ(p.time_ms, UNLIMITED_TIME_MS);

    // The clock and a fixed time together: the smaller, and a fixed time
    // only when it is the smaller.
    p = plan(go("go wtime 2600 btime 2600 movetime 5000"), WHITE, 50);
    EXPECT_EQ(p.time_ms, clock_budget(go("go wtime 2600 btime 2600"), WHITE, 50));
    EXPECT_FALSE(p.exact_time);
    p = plan(go("go wtime 60000 btime 60000 movetime 500"), WHITE, 50);
    EXPECT_EQ(p.time_ms, 450);
    EXPECT_TRUE(p.exact_time);
}

// A "go" whose every limit was refused is timed as a game move without a
// clock; a bare "go", or one with a limit left, keeps its meaning.
TEST(PlanSearch, RefusedLimitsGiveAGameMovesBudget) {
    const struct {
        const char* line;
        int time_ms;
    } cases[] = {
        {"go depth 0", DEFAULT_TIME_PER_MOVE_MS},   {"go depth -3", DEFAULT_TIME_PER_MOVE_MS},
        {"go nodes -1", DEFAULT_TIME_PER_MOVE_MS},  {"go mate -1", DEFAULT_TIME_PER_MOVE_MS},
        {"go wtime abc", DEFAULT_TIME_PER_MOVE_MS}, {"go movestogo 0", DEFAULT_TIME_PER_MOVE_MS},
        {"go dpth 5", DEFAULT_TIME_PER_MOVE_MS},    {"go", UNLIMITED_TIME_MS},
        {"go winc 100", UNLIMITED_TIME_MS},         {"go depth 0 infinite", UNLIMITED_TIME_MS},
        {"go depth -3 movetime 300", 250},
    };
    for (const auto& c : cases) {
        const GoLimits limits = go(c.line);
        const Plan p = plan(limits, WHITE, 50);
        EXPECT_EQ(p.time_ms, c.time_ms) << c.line;
        EXPECT_EQ(only_refused_limits(limits), c.time_ms == DEFAULT_TIME_PER_MOVE_MS) << c.line;
        EXPECT_EQ(p.depth, MAX_PLY) << c.line;
        EXPECT_EQ(p.nodes, 0) << c.line;
    }
}

// The protocol rule's shares of the clock in a single period, level and
// behind, and of the last move before a control.
#if VERDALO_WINDOWS
constexpr int LEVEL_SHARE = 30, BEHIND_SHARE = 40, LAST_MOVE_SHARE = 8;
#else
constexpr int LEVEL_SHARE = 26, BEHIND_SHARE = 36, LAST_MOVE_SHARE = 4;
#endif

TEST(ClockBudget, TheSideToMovesClock) {
    EXPECT_EQ(clock_budget(go("go wtime 260000 btime 100000"), WHITE, 0), 260000 / LEVEL_SHARE);
    EXPECT_EQ(clock_budget(go("go wtime 100000 btime 260000"), BLACK, 0), 260000 / LEVEL_SHARE);
    EXPECT_EQ(clock_budget(go("go wtime 100000 btime 360000"), WHITE, 0), 100000 / BEHIND_SHARE);
    // The side's own increment is added.
    EXPECT_EQ(clock_budget(go("go wtime 260000 btime 260000 winc 3000 binc 1000"), BLACK, 0),
              260000 / LEVEL_SHARE + 1000);
}

TEST(ClockBudget, MovesToGoAsTheInterfaceCountsThem) {
    // Twenty moves to go share the clock whoever moves, however long the
    // game has been.
    for (int side : {WHITE, BLACK})
        EXPECT_EQ(clock_budget(go("go wtime 200000 btime 200000 movestogo 20"), side, 0), 10000)
            << side;
    EXPECT_EQ(clock_budget(go("go wtime 200000 btime 200000 movestogo 2"), WHITE, 0),
              200000 / (LAST_MOVE_SHARE == 8 ? 8 : 2));
}

TEST(ClockBudget, KeepsTheReserveOnTheClock) {
    // The last move before the control takes its share; whatever the
    // rule, the reserve stays on the clock: the overhead, or a share of a
    // larger clock.
    EXPECT_EQ(clock_budget(go("go wtime 40000 btime 40000 movestogo 1"), WHITE, 0),
              40000 / LAST_MOVE_SHARE);
    EXPECT_LE(clock_budget(go("go wtime 150 btime 150 movestogo 1"), WHITE, 100), 50);
    EXPECT_LE(clock_budget(go("go wtime 1000 btime 1000 movestogo 1"), WHITE, 900), 100);
    EXPECT_EQ(clock_budget(go("go wtime 20000 btime 20000 winc 30000 binc 30000"), WHITE, 50),
              20000 * MOST_PERCENT / 100 - 50);
    EXPECT_EQ(clock_budget(go("go wtime 0 btime 0"), WHITE, 50), 1);
    EXPECT_GE(clock_budget(go("go wtime 99999999999 btime 1"), WHITE, 50), 1);
    EXPECT_LE(clock_budget(go("go wtime 99999999999 btime 1"), WHITE, 50), UNLIMITED_TIME_MS);
}

TEST(ParseSetoption, NamesAndValuesWithBlanks) {
    OptionSetting s;
    ASSERT_TRUE(parse_setoption(split_words("setoption name Move  Overhead value 30"), 1, s));
    EXPECT_EQ(s.name, "Move Overhead");
    EXPECT_TRUE(s.has_value);
    EXPECT_EQ(s.value, "30");
    ASSERT_TRUE(parse_setoption(split_words("setoption name Clear Hash"), 1, s));
    EXPECT_EQ(s.name, "Clear Hash");
    EXPECT_FALSE(s.has_value);
    ASSERT_TRUE(parse_setoption(split_words("setoption name Book File value /a b/c.bin"), 1, s));
    EXPECT_EQ(s.value, "/a b/c.bin");
    EXPECT_FALSE(parse_setoption(split_words("setoption Hash 3"), 1, s));
    EXPECT_FALSE(parse_setoption(split_words("setoption name value 3"), 1, s));
    EXPECT_FALSE(parse_setoption(split_words("setoption"), 1, s));
}

TEST(SameName, IgnoresCase) {
    EXPECT_TRUE(same_name("move overhead", "Move Overhead"));
    EXPECT_FALSE(same_name("Hash", "Hashes"));
}

TEST(ScoreText, CentipawnsAndMovesToMate) {
    EXPECT_EQ(score_text(35), "cp 35");
    EXPECT_EQ(score_text(-MATE_BOUND), "cp -31900");
    EXPECT_EQ(score_text(MATE_SCORE - 1), "mate 1");      // mates with this move
    EXPECT_EQ(score_text(MATE_SCORE - 3), "mate 2");      // with its second move
    EXPECT_EQ(score_text(-(MATE_SCORE - 2)), "mate -1");  // mated after its reply
    EXPECT_EQ(score_text(-(MATE_SCORE - 4)), "mate -2");
}

TEST(QuoteWord, ShowsOnlyPrintableText) {
    EXPECT_EQ(quote_word("e2e4"), "'e2e4'");
    EXPECT_EQ(quote_word(std::string("a\x01\xff", 3)), "'a\?\?'");
    EXPECT_EQ(quote_word(std::string(100, 'x')), "'" + std::string(80, 'x') + "...'");
}

}  // namespace
