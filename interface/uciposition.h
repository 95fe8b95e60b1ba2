// The position of a UCI "position" command: the start position or a FEN
// text, then the game's moves in long algebraic notation.
#pragma once

struct Worker;  // search/search.h

#include <string>
#include <vector>

#include "position/types.h"

// uci_move_text() writes a move as UCI writes it: from and to squares and
// a small promotion letter ("e2e4", "e1g1", "e7e8n").
std::string uci_move_text(int from, int to, int promotion);
inline std::string uci_move_text(const Move& m) { return uci_move_text(m.from, m.to, m.promotion); }

// find_uci_move() looks a move of the side to move up among the legal
// moves of the position on the board, generated at the current ply. It
// returns the move's index in move_list, or -1; why then says whether the
// text is no move at all or a move that cannot be played here.
int find_uci_move(Worker& w, const std::string& text, std::string& why);

// play_uci_move() makes a move of the game given as UCI text; false (with
// the reason in why) when it is refused, and the position is as it was.
// A game longer than the record holds forgets its oldest moves, those
// before the last capture or pawn move that no repetition can reach.
bool play_uci_move(Worker& w, const std::string& text, std::string& why);

// The position the interface gave last: the start position or a FEN text,
// and the moves that were played from it.
struct UciPosition {
    bool start = true;
    std::string fen;
    std::vector<std::string> moves;
};

// apply_position() sets up the position of the words after "position"
// (words[first] onwards) and records it in current. A FEN the engine
// cannot play leaves the position as it was; a move that cannot be played
// ends the list there, the position standing after the moves before it.
// Each problem is described in the complaints.
void apply_position(Worker& w, const std::vector<std::string>& words, size_t first,
                    UciPosition& current, std::vector<std::string>& complaints);

// restore_position() sets up again a position that apply_position()
// accepted, with its moves.
void restore_position(Worker& w, const UciPosition& p);
