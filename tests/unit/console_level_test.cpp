// The level dialogue and the limits it sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interface/level.h"
#include "interface/session.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/search.h"
#include "support/console_io.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

// The answers are fed as whole lines; level 13 reads a second one for the depth. The result holds
// the prompts and the reply, not the typed answers.
std::string level(Worker& w, const std::string& answers) {
    feed_stdin(answers);
    return captured_output([&w] { set_level(w); });
}

// The printed text is compared in full, prompt included, and ms is the budget expected in
// time_per_move.
struct LevelCase {
    const char* answer;
    const char* printed;
    int ms;
};

TEST(SetLevel, SecondsPerMove) {
    TestWorker worker;
    Worker& w = *worker;

    // The leading number is read as seconds and stored times 1000, so "30abc" gives 30000; an
    // answer without a number counts as 0. The reply shows the number as read, limited to
    // 2147483647 either way, while the budget is bounded separately: 33555 is printed unchanged
    // but its 33555000 ms are cut, and -3 is printed but gives 0.
    const LevelCase cases[] = {
        {"5\n", " Nivel: Nivel= 5 segundos\n", 5000},
        {"0\n", " Nivel: Nivel= 0 segundos\n", 0},
        {"x\n", " Nivel: Nivel= 0 segundos\n", 0},
        {"\n", " Nivel: Nivel= 0 segundos\n", 0},
        {"  +12 s\n", " Nivel: Nivel= 12 segundos\n", 12000},
        {"30abc\n", " Nivel: Nivel= 30 segundos\n", 30000},
        {"33554\n", " Nivel: Nivel= 33554 segundos\n", 33554000},
        // Budgets beyond the depth-only budget are held at it.
        {"33555\n", " Nivel: Nivel= 33555 segundos\n", DEPTH_ONLY_BUDGET_MS},
        {"2147483647\n", " Nivel: Nivel= 2147483647 segundos\n", DEPTH_ONLY_BUDGET_MS},
        {"99999999999999999999999\n", " Nivel: Nivel= 2147483647 segundos\n", DEPTH_ONLY_BUDGET_MS},
        // No negative budget.
        {"-3\n", " Nivel: Nivel= -3 segundos\n", 0},
        {"-99999999999999999999999\n", " Nivel: Nivel= -2147483647 segundos\n", 0},
    };
    for (const auto& c : cases) {
        start_new_game(test_session(), w);
        // A new game sets the depth limit to 64, so 9 reveals any write to it by a plain seconds
        // answer.
        w.limits.depth_limit = 9;
        const std::string printed = level(w, c.answer);
        EXPECT_EQ(printed, c.printed) << c.answer;
        EXPECT_EQ(w.limits.time_per_move, c.ms) << c.answer;
        EXPECT_EQ(w.limits.depth_limit, 9) << c.answer;
    }
}

TEST(SetLevel, LevelThirteenAsksForTheDepth) {
    TestWorker worker;
    Worker& w = *worker;

    // Depths above 64 are cut to 64, so 65 gives 64. Negative numbers and answers without a number
    // give 0.
    struct {
        const char* answers;
        int depth;
    } cases[] = {
        {"13\n6\n", 6},
        {"13\n 1\n", 1},
        {"13\n64\n", 64},
        {"13\n65\n", 64},
        {"13\n99999999999999\n", 64},
        {"13\n-4\n", 0},
        {"13\nx\n", 0},
    };
    for (const auto& c : cases) {
        start_new_game(test_session(), w);
        // Level 13 prints only the two prompts, with no "Nivel=" line and no line end.
        EXPECT_EQ(level(w, c.answers), " Nivel:  Ply: ") << c.answers;
        EXPECT_EQ(w.limits.depth_limit, c.depth) << c.answers;
        EXPECT_EQ(w.limits.time_per_move, DEPTH_ONLY_BUDGET_MS);
    }
}

TEST(SetLevel, TheDepthOfLevelThirteenStaysUntilNewGame) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    level(w, "13\n6\n");
    // A seconds answer replaces the budget alone, so the search is then bound by both 3000 ms and
    // depth 6.
    level(w, "3\n");
    EXPECT_EQ(w.limits.time_per_move, 3000);
    EXPECT_EQ(w.limits.depth_limit, 6);
    start_new_game(test_session(), w);
    EXPECT_EQ(w.limits.time_per_move, 40000);
    EXPECT_EQ(w.limits.depth_limit, 64);
}

TEST(SetLevel, OnlyTheLeadingDigitsOfALongAnswerCount) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    // The 9 stands after 200 blanks and must neither join the 7 nor stay behind as an answer to
    // the next prompt. The whole line is consumed, however long.
    EXPECT_EQ(level(w, "7" + std::string(200, ' ') + "9\nnext\n"), " Nivel: Nivel= 7 segundos\n");
    EXPECT_EQ(remaining_stdin(), "next\n");
}

TEST(SetLevel, TheEndOfInputEndsTheProgram) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    feed_stdin("");
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run.
    EXPECT_EXIT(set_level(w), ::testing::ExitedWithCode(0), "");
    // Here the input ends between the two questions: 13 is answered, the depth is not.
    feed_stdin("13\n");
    EXPECT_EXIT(set_level(w), ::testing::ExitedWithCode(0), "");
}

TEST(PrintHelp, ThirteenLinesStartingAndEndingWithBlankLines) {
    const std::string help = captured_output([] { print_help(); });
    const std::string blank(49, ' ');
    EXPECT_EQ(help.substr(0, 50), blank + "\n");
    // Each blank line is 49 spaces and a line end, so the last 50 characters are the whole closing
    // line.
    EXPECT_EQ(help.substr(help.size() - 50), blank + "\n");
    int lines = 0;
    for (char c : help) lines += c == '\n';
    EXPECT_EQ(lines, 13);
    EXPECT_NE(help.find(" n                = level (1=10s, 2=20s.. 13=ply\n"), std::string::npos);
}

}  // namespace
