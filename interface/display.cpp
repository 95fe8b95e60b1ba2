// The side banner: whose turn it is, for the console user only; in
// protocol mode the interface draws the board itself.
#include "interface/display.h"

#include <cstdio>

#include "interface/session.h"
#include "interface/tuning.h"
#include "platform/platform.h"
#include "position/state.h"

void print_side_banner() {
    if (xboard_mode) return;
    std::printf(side == WHITE ? " BLANCAS JUEGAN \n\n" : " NEGRAS JUEGAN  \n\n");
}

// Console attributes of the board: bright green margins, yellow (White)
// or red (Black) men on cyan light squares and blue dark squares, and a
// black tail after each row.
enum : int {
    MARGIN = 0x0A,
    LIGHT_WHITE = 0xBE,
    DARK_WHITE = 0x9E,
    LIGHT_BLACK = 0xBC,
    DARK_BLACK = 0x9C,
    TAIL = 0x00,
};

static constexpr const char* piece_cell[7] = {"     ", "  P  ", "  C  ", "  A  ",
                                              "  T  ", "  D  ", "  R  "};

// a1 is dark: a square is dark when its file and rank, counted from 0,
// add up to an even number.
static bool dark(int file, int rank) { return (file + rank) % 2 == 0; }

static void cell(const char* text, int colour) {
    set_text_colour(colour);
    std::printf("%s", text);
}

static void row_tail() {
    set_text_colour(TAIL);
    std::printf("     ");
    std::printf("\n");
}

void print_board() {
    std::printf("\n\n");
    for (int rank = 7; rank >= 0; rank--) {
        set_text_colour(MARGIN);
        std::printf("   ");
        for (int file = 0; file < 8; file++)
            cell("     ", dark(file, rank) ? DARK_WHITE : LIGHT_WHITE);
        row_tail();

        set_text_colour(MARGIN);
        std::printf(" %d ", rank + 1);
        for (int file = 0; file < 8; file++) {
            const int man = board[10 * (rank + 2) + file + 1];
            const bool black = man < 0;
            const int colour = dark(file, rank) ? (black ? DARK_BLACK : DARK_WHITE)
                                                : (black ? LIGHT_BLACK : LIGHT_WHITE);
            cell(piece_cell[type_of(man)], colour);
        }
        row_tail();
    }
    set_text_colour(MARGIN);
    std::printf("\n");
    std::printf("     a    b    c    d    e    f    g    h \n");
    std::printf("\n");
    print_side_banner();
}

void show_position() {
    if (interface_tuning.console_shows_board) print_board();
    else print_side_banner();
}
