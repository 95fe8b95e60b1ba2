// Move entry: a move typed in coordinate notation ("e2e4", "e7e8c") is
// looked up among the generated moves and made if it leaves the mover's
// king safe.
#include "interface/moveentry.h"

#include <cstdio>
#include <cstring>

#include "interface/engine.h"
#include "position/notation.h"
#include "search/search.h"

// The piece a promotion letter asks for: the console's own letters C, A, T
// (caballo, alfil, torre), with protocol_letters also the interface's N, B,
// R and Q; anything else, or no letter, a queen.
static int promotion_choice(char letter, bool protocol_letters) {
    switch (letter) {
    case 'C': return KNIGHT;
    case 'A': return BISHOP;
    case 'T': return ROOK;
    default: break;
    }
    if (protocol_letters) {
        switch (letter) {
        case 'N': return KNIGHT;
        case 'B': return BISHOP;
        case 'R': return ROOK;
        default: break;
        }
    }
    return QUEEN;
}

int enter_move(Worker& w, char* text, bool protocol_letters) {
    upper_case(text);
    if (std::strlen(text) < 4) return 0;
    engine_root_moves(w);
    const int from = square_from_text(text);
    const int to = square_from_text(text + 2);
    if (from == 0 || to == 0) return 0;

    int chosen = -1;
    const int wanted = promotion_choice(text[4], protocol_letters);
    for (int i = w.pos.list_start[0]; i < w.pos.list_start[1]; i++) {
        const Move& m = w.pos.move_list[i];
        if (m.from != from || m.to != to) continue;
        // A king is never taken. Where the side not to move stands in
        // check (edit mode and a switch of the side to move allow that),
        // its capture is refused like any other move that is not legal.
        if (m.captured == KING) break;
        if (m.promotion == 0 || m.promotion == wanted) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) return 0;

    const int mover = w.pos.side;
    const Move move = w.pos.move_list[chosen];
    if (engine_make_move(w, chosen)) return 1;
    // The king stands where the refused move would have put it.
    int king_sq = mover == WHITE ? w.pos.white_king_sq : w.pos.black_king_sq;
    if (move.from == king_sq) king_sq = move.to;
    char name[3];
    std::printf(mover == WHITE ? "\nRey blanco en %s en jaque\n" : "\nRey negro en %s en jaque\n",
                square_to_text(king_sq, name));
    return 0;
}
