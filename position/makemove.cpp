// make_move() and unmake_move(): play a generated move on the
// position and take back the last one, keeping the counters and the key
// up to date incrementally. Everything unmake needs is in the history
// record, so the move list may be overwritten in between.
#include "position/position.h"

// A move is played as paired changes: each edit of the board that alters the key is matched by an
// XOR toggle, while counters and king squares are adjusted alongside. make_move() first pushes the
// old key, fifty count and en passant square on game_history; unmake_move() pops that record,
// copies those fields back and reverses the other edits, so the two must nest, last made first
// unmade. key_after_move() repeats make_move()'s toggles on local copies, so a change to what the
// key covers belongs in both, and in compute_key().
static inline void toggle(Position& pos, const KeyPair& k) {
    pos.key_lo ^= k.lo;
    pos.key_hi ^= k.hi;
}

// make_move() plays move_list[index] without testing legality; the caller
// asks position_legal() next.
void make_move(Position& pos, int index) {
    const Move& m = pos.move_list[index];
    pos.ply++;

    GameRecord& r = pos.game_history[pos.game_ply++];
    r.key_lo = static_cast<int32_t>(pos.key_lo);
    r.key_hi = static_cast<int32_t>(pos.key_hi);
    r.fifty = pos.fifty_count;
    r.from = m.from;
    r.to = m.to;
    r.ep_victim = m.ep_victim;
    r.ep_square = pos.ep_square;
    r.captured = m.captured;
    r.promotion = m.promotion;
    r.castle = m.castle;

    // The old en passant key goes out while ep_square still names it; square 0 means none and has
    // no part in the key.
    if (pos.ep_square > 0) toggle(pos, ep_keys[pos.ep_square]);
    // These are counts, not flags, so unmake_move() can take one visit back without losing earlier
    // ones. Castling needs zero on the king's and rook's home squares, and counting m.to makes a
    // capture on a rook's home square end that right too.
    pos.touched[m.from]++;
    pos.touched[m.to]++;

    const int p = pos.board[m.from];
    const int mover = pos.side;
    const bool pawn = p == PAWN || p == -PAWN;
    pos.fifty_count = pawn || m.captured != 0 ? 0 : pos.fifty_count + 1;
    // Adding 7 turns a signed man into a row of piece_keys: a white pawn (1) uses row 8, a black
    // king (-6) row 1.
    toggle(pos, piece_keys[p + 7][m.from]);

    // Multiplying by the mover's sign lets one test serve both sides: 35 to 55 for White and 85 to
    // 65 for Black both give 20, with en passant squares 45 and 75.
    if (pawn && (m.to - m.from) * mover == 20) {
        pos.ep_square = m.from + 10 * mover;
        toggle(pos, ep_keys[pos.ep_square]);
    } else {
        pos.ep_square = 0;
    }

    int& enemy_material = mover == WHITE ? pos.black_material : pos.white_material;
    int& enemy_pawns = mover == WHITE ? pos.black_pawns : pos.white_pawns;
    int& enemy_pieces = mover == WHITE ? pos.black_pieces : pos.white_pieces;
    // This case must come first, because an en passant move also has captured set to PAWN, yet its
    // victim does not stand on m.to.
    if (m.ep_victim > 0) {
        pos.board[m.ep_victim] = EMPTY;
        toggle(pos, piece_keys[-PAWN * mover + 7][m.ep_victim]);
        enemy_material -= piece_value[PAWN];
        enemy_pawns--;
    } else if (m.captured != 0) {
        toggle(pos, piece_keys[-m.captured * mover + 7][m.to]);
        enemy_material -= piece_value[m.captured];
        if (m.captured == PAWN) enemy_pawns--;
        else enemy_pieces--;
    }

    pos.board[m.to] = p;
    pos.board[m.from] = EMPTY;

    if (m.promotion != 0) {
        pos.board[m.to] = m.promotion * mover;
        if (mover == WHITE) {
            pos.white_pieces++;
            pos.white_pawns--;
            pos.white_material += piece_value[m.promotion] - piece_value[PAWN];
        } else {
            pos.black_pieces++;
            pos.black_pawns--;
            pos.black_material += piece_value[m.promotion] - piece_value[PAWN];
        }
    } else if (m.castle != 0) {
        const int rook = ROOK * mover;
        // Castle 1 with the king landing on 27 takes the rook from 28 to 26; castle 2 with the
        // king on 23 takes it from 21 to 24.
        const int rook_from = m.castle == 1 ? m.to + 1 : m.to - 2;
        const int rook_to = m.castle == 1 ? m.to - 1 : m.to + 1;
        toggle(pos, piece_keys[rook + 7][rook_from]);
        toggle(pos, piece_keys[rook + 7][rook_to]);
        pos.board[rook_from] = EMPTY;
        pos.board[rook_to] = rook;
        if (mover == WHITE) pos.castled_white = 1;
        else pos.castled_black = 1;
    }

    // Reading the board here, after any promotion, puts in the key of the man that really ends up
    // on the square.
    toggle(pos, piece_keys[pos.board[m.to] + 7][m.to]);
    if (p == KING) pos.white_king_sq = m.to;
    else if (p == -KING) pos.black_king_sq = m.to;

    toggle(pos, mover == WHITE ? side_key_white : side_key_black);
    pos.side = -mover;
    toggle(pos, pos.side == WHITE ? side_key_white : side_key_black);
}

// key_after_move() is the key make_move(index) will give the position, worked
// out without making the move, so that the table's slot of the reply can be
// loaded early.
uint64_t key_after_move(const Position& pos, int index) {
    const Move& m = pos.move_list[index];
    uint32_t lo = pos.key_lo, hi = pos.key_hi;
    const auto flip = [&](const KeyPair& k) {
        lo ^= k.lo;
        hi ^= k.hi;
    };
    const int p = pos.board[m.from];
    const int mover = pos.side;
    if (pos.ep_square > 0) flip(ep_keys[pos.ep_square]);
    flip(piece_keys[p + 7][m.from]);
    if ((p == PAWN || p == -PAWN) && (m.to - m.from) * mover == 20)
        flip(ep_keys[m.from + 10 * mover]);
    if (m.ep_victim > 0) flip(piece_keys[-PAWN * mover + 7][m.ep_victim]);
    else if (m.captured != 0) flip(piece_keys[-m.captured * mover + 7][m.to]);
    if (m.promotion != 0) {
        // The pawn's key left with its from square, so only the new piece's key enters on m.to.
        flip(piece_keys[m.promotion * mover + 7][m.to]);
    } else {
        flip(piece_keys[p + 7][m.to]);
        if (m.castle != 0) {
            const int rook = ROOK * mover;
            flip(piece_keys[rook + 7][m.castle == 1 ? m.to + 1 : m.to - 2]);
            flip(piece_keys[rook + 7][m.castle == 1 ? m.to - 1 : m.to + 1]);
        }
    }
    // The key holds one side key at a time, so flipping both swaps them whoever is to move.
    flip(side_key_white);
    flip(side_key_black);
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    return static_cast<uint64_t>(hi) << 32 | lo;
}

// unmake_move() takes back the move on top of the history; the caller
// makes sure there is one.
void unmake_move(Position& pos) {
    pos.ply--;
    const GameRecord& r = pos.game_history[--pos.game_ply];
    pos.key_lo = static_cast<uint32_t>(r.key_lo);
    pos.key_hi = static_cast<uint32_t>(r.key_hi);
    pos.ep_square = r.ep_square;
    pos.fifty_count = r.fifty;
    // Turning the side back first makes mover the side that played the move, which the signs below
    // rely on.
    pos.side = -pos.side;
    const int mover = pos.side;

    pos.board[r.from] = pos.board[r.to];
    if (r.ep_victim > 0 && r.captured == PAWN) {
        pos.board[r.to] = EMPTY;
        pos.board[r.ep_victim] = -PAWN * mover;
    } else if (r.captured != 0) {
        pos.board[r.to] = -r.captured * mover;
    } else {
        pos.board[r.to] = EMPTY;
    }
    // En passant needs no case of its own here, since its record also has captured set to PAWN.
    if (r.captured != 0) {
        if (mover == WHITE) {
            pos.black_material += piece_value[r.captured];
            if (r.captured == PAWN) pos.black_pawns++;
            else pos.black_pieces++;
        } else {
            pos.white_material += piece_value[r.captured];
            if (r.captured == PAWN) pos.white_pawns++;
            else pos.white_pieces++;
        }
    }
    pos.touched[r.from]--;
    pos.touched[r.to]--;

    if (r.castle == 1) {
        pos.board[r.to + 1] = ROOK * mover;
        pos.board[r.to - 1] = EMPTY;
    } else if (r.castle == 2) {
        pos.board[r.to - 2] = ROOK * mover;
        pos.board[r.to + 1] = EMPTY;
    }
    if (r.castle != 0) {
        if (mover == WHITE) pos.castled_white = 0;
        else pos.castled_black = 0;
    }

    // After a promotion the new piece has just been moved back to r.from, so a pawn replaces it.
    if (r.promotion != 0) {
        pos.board[r.from] = PAWN * mover;
        if (mover == WHITE) {
            pos.white_material += piece_value[PAWN] - piece_value[r.promotion];
            pos.white_pawns++;
            pos.white_pieces--;
        } else {
            pos.black_material += piece_value[PAWN] - piece_value[r.promotion];
            pos.black_pawns++;
            pos.black_pieces--;
        }
    } else if (pos.board[r.from] == KING * mover) {
        if (mover == WHITE) pos.white_king_sq = r.from;
        else pos.black_king_sq = r.from;
    }
}
