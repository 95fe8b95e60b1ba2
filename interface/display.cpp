// The side banner: whose turn it is, for the console user only; in
// protocol mode the interface draws the board itself. The Windows
// console's coloured board, and the board and FEN text in plain letters.
#include "interface/display.h"

#include <cstdio>

#include "interface/session.h"
#include "interface/tuning.h"
#include "platform/platform.h"
#include "position/notation.h"
#include "position/state.h"
#include "search/search.h"

void print_side_banner(const Session& s, Worker& w) {
    if (s.xboard_mode) return;
    std::printf(w.pos.side == WHITE ? " BLANCAS JUEGAN \n\n" : " NEGRAS JUEGAN  \n\n");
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

// The man on the square of a file and a rank, both counted from 0 (a1 is
// file 0, rank 0).
static int man_on(Worker& w, int file, int rank) { return w.pos.board[10 * (rank + 2) + file + 1]; }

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

void print_board(const Session& s, Worker& w) {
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
            const int man = man_on(w, file, rank);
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
    print_side_banner(s, w);
}

void show_position(const Session& s, Worker& w) {
    if (interface_tuning.console_shows_board) print_board(s, w);
    else print_side_banner(s, w);
}

// The FEN letters of White's men by type; Black's are the small ones.
static constexpr char fen_letters[] = " PNBRQK";

static char fen_letter(int man) {
    const char letter = fen_letters[type_of(man)];
    return man < 0 ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::vector<std::string> board_text(Worker& w) {
    std::vector<std::string> rows;
    for (int rank = 7; rank >= 0; rank--) {
        std::string row = std::to_string(rank + 1) + " ";
        for (int file = 0; file < 8; file++) {
            const int man = man_on(w, file, rank);
            row += ' ';
            row += man == EMPTY ? '.' : fen_letter(man);
        }
        rows.push_back(row);
    }
    rows.push_back("   a b c d e f g h");
    return rows;
}

// The generator castles while neither the king nor that rook has made or
// met a move; the men are looked at too, so that a set-up without the
// right can never show it.
static bool castling_open(Worker& w, int king_sq, int rook_sq, int colour) {
    return w.pos.board[king_sq] == KING * colour && w.pos.board[rook_sq] == ROOK * colour &&
           w.pos.touched[king_sq] == 0 && w.pos.touched[rook_sq] == 0;
}

std::string position_fen(Worker& w, long long full_move_number) {
    std::string fen;
    for (int rank = 7; rank >= 0; rank--) {
        int empties = 0;
        for (int file = 0; file < 8; file++) {
            const int man = man_on(w, file, rank);
            if (man == EMPTY) {
                empties++;
                continue;
            }
            if (empties > 0) fen += static_cast<char>('0' + empties);
            empties = 0;
            fen += fen_letter(man);
        }
        if (empties > 0) fen += static_cast<char>('0' + empties);
        if (rank > 0) fen += '/';
    }
    fen += w.pos.side == WHITE ? " w " : " b ";
    const size_t rights = fen.size();
    if (castling_open(w, E1, H1, WHITE)) fen += 'K';
    if (castling_open(w, E1, A1, WHITE)) fen += 'Q';
    if (castling_open(w, E8, H8, BLACK)) fen += 'k';
    if (castling_open(w, E8, A8, BLACK)) fen += 'q';
    if (fen.size() == rights) fen += '-';
    char square[3] = "-";
    if (w.pos.ep_square > 0) square_to_text(w.pos.ep_square, square);
    fen += std::string(" ") + square + " " + std::to_string(w.pos.fifty_count) + " " +
           std::to_string(full_move_number);
    return fen;
}
