// The coloured board of the Windows console: the sequence of attributes
// and texts, watched through the platform's colour hook (the marker {XX}
// stands where the attribute XX is set).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "interface/display.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "platform/platform.h"
#include "position/position.h"
#include "search/search.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

// Prints the attribute into the same stream as the board, so each marker lands exactly where the
// colour changes; 190 comes out as {BE}.
void mark(int attribute) { std::printf("{%02X}", attribute); }

// Returns the board's text with its colour markers. The hook is set only for the drawing, so other
// tests print without markers.
std::string drawn_board(Worker& w) {
    text_colour_hook = mark;
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    print_board(test_session(), w);
    std::fflush(stdout);
    text_colour_hook = nullptr;
    return ::testing::internal::GetCapturedStdout();
}

TEST(BoardDisplay, InitialPosition) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    set_xboard_mode(test_session(), 0);
    const std::string out = drawn_board(w);
    // Each string covers two empty squares, five columns each. B as first digit marks a light
    // square and 9 a dark one; the second digit is C for Black's men, E for White's men and for
    // empty squares.
    const std::string light_dark = "{BE}     {9E}     ";
    const std::string dark_light = "{9E}     {BE}     ";
    std::string expected = "\n\n";
    // Four pairs make the eight squares of a rank, between a left margin of three spaces and a
    // right one of five.
    auto blank_row = [&](const std::string& pair) {
        return "{0A}   " + pair + pair + pair + pair + "{00}     \n";
    };
    expected += blank_row(light_dark);
    expected +=
        "{0A} 8 {BC}  T  {9C}  C  {BC}  A  {9C}  D  {BC}  R  {9C}  A  {BC}  C  {9C}  T  {00}     "
        "\n";
    expected += blank_row(dark_light);
    expected +=
        "{0A} 7 {9C}  P  {BC}  P  {9C}  P  {BC}  P  {9C}  P  {BC}  P  {9C}  P  {BC}  P  {00}     "
        "\n";
    // The four empty ranks. Even ranks start light on the a-file, so rank 6 uses light_dark and
    // rank 5 dark_light.
    for (int rank = 6; rank >= 3; rank--) {
        const std::string& pair = rank % 2 == 0 ? light_dark : dark_light;
        expected += blank_row(pair);
        expected +=
            "{0A} " + std::to_string(rank) + " " + pair + pair + pair + pair + "{00}     \n";
    }
    expected += blank_row(light_dark);
    expected +=
        "{0A} 2 {BE}  P  {9E}  P  {BE}  P  {9E}  P  {BE}  P  {9E}  P  {BE}  P  {9E}  P  {00}     "
        "\n";
    expected += blank_row(dark_light);
    expected +=
        "{0A} 1 {9E}  T  {BE}  C  {9E}  A  {BE}  D  {9E}  R  {BE}  A  {9E}  C  {BE}  T  {00}     "
        "\n";
    expected += "{0A}\n     a    b    c    d    e    f    g    h \n\n BLANCAS JUEGAN \n\n";
    EXPECT_EQ(out, expected);
    // The session outlives this test, so the mode is set again for the next one: 0 in the Windows
    // build, 1 elsewhere.
    set_xboard_mode(test_session(), windows_build ? 0 : 1);
}

TEST(BoardDisplay, BannerFollowsTheSideAndIsSilentInProtocolMode) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    w.pos.side = BLACK;
    set_xboard_mode(test_session(), 0);
    // Only the end of the drawing is looked for, since the squares are compared in full by the
    // test above.
    EXPECT_NE(drawn_board(w).find(
                  "{0A}\n     a    b    c    d    e    f    g    h \n\n NEGRAS JUEGAN  \n\n"),
              std::string::npos);
    set_xboard_mode(test_session(), 1);
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    print_side_banner(test_session(), w);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    set_xboard_mode(test_session(), windows_build ? 0 : 1);
}

}  // namespace
