// What the front ends show of the position: the console between moves,
// and the board and FEN text of the UCI "d" command.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

#include <string>
#include <vector>

// print_side_banner() names the side to move; silent in protocol mode.
void print_side_banner(const Session& s, Worker& w);

// print_board() draws the coloured board, then the side banner. Only the
// Windows build shows it; the Linux console shows the banner alone.
void print_board(const Session& s, Worker& w);

// show_position() shows the position as this build's console does: the
// coloured board on Windows, the side banner alone on Linux.
void show_position(const Session& s, Worker& w);

// board_text() draws the board in plain text, laid out as the console
// board is (rank 8 on top with its number on the left, the files below):
// one line a rank, then the files' line. A man is its FEN letter, White's
// in capitals, since plain text has no colours to tell the sides apart;
// an empty square is a dot.
std::vector<std::string> board_text(Worker& w);

// position_fen() writes the position on the board as a FEN text: the
// men, the side to move, the castling moves still open (king and rook
// unmoved on their squares), the en passant square after a double step,
// the plies since the last capture or pawn move as the engine counts them,
// and full_move_number, which the caller keeps.
std::string position_fen(Worker& w, long long full_move_number);
