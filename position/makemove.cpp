// make_move() and unmake_move(): play a generated move on the global
// position and take back the last one, keeping the counters and the key
// up to date incrementally. Everything unmake needs is in the history
// record, so the move list may be overwritten in between.
#include "position/position.h"

static inline void toggle(const KeyPair& k) {
    key_lo ^= k.lo;
    key_hi ^= k.hi;
}

// make_move() plays move_list[index] without testing legality; the caller
// asks position_legal() next.
void make_move(int index) {
    const Move& m = move_list[index];
    ply++;

    GameRecord& r = game_history[game_ply++];
    r.key_lo = static_cast<int32_t>(key_lo);
    r.key_hi = static_cast<int32_t>(key_hi);
    r.fifty = fifty_count;
    r.from = m.from;
    r.to = m.to;
    r.ep_victim = m.ep_victim;
    r.ep_square = ep_square;
    r.captured = m.captured;
    r.promotion = m.promotion;
    r.castle = m.castle;

    if (ep_square > 0) toggle(ep_keys[ep_square]);
    touched[m.from]++;
    touched[m.to]++;

    const int p = board[m.from];
    const int mover = side;
    const bool pawn = p == PAWN || p == -PAWN;
    fifty_count = pawn || m.captured != 0 ? 0 : fifty_count + 1;
    toggle(piece_keys[p + 7][m.from]);

    if (pawn && (m.to - m.from) * mover == 20) {
        ep_square = m.from + 10 * mover;
        toggle(ep_keys[ep_square]);
    } else {
        ep_square = 0;
    }

    int& enemy_material = mover == WHITE ? black_material : white_material;
    int& enemy_pawns = mover == WHITE ? black_pawns : white_pawns;
    int& enemy_pieces = mover == WHITE ? black_pieces : white_pieces;
    if (m.ep_victim > 0) {
        board[m.ep_victim] = EMPTY;
        toggle(piece_keys[-PAWN * mover + 7][m.ep_victim]);
        enemy_material -= piece_value[PAWN];
        enemy_pawns--;
    } else if (m.captured != 0) {
        toggle(piece_keys[-m.captured * mover + 7][m.to]);
        enemy_material -= piece_value[m.captured];
        if (m.captured == PAWN) enemy_pawns--;
        else enemy_pieces--;
    }

    board[m.to] = p;
    board[m.from] = EMPTY;

    if (m.promotion != 0) {
        board[m.to] = m.promotion * mover;
        if (mover == WHITE) {
            white_pieces++;
            white_pawns--;
            white_material += piece_value[m.promotion] - piece_value[PAWN];
        } else {
            black_pieces++;
            black_pawns--;
            black_material += piece_value[m.promotion] - piece_value[PAWN];
        }
    } else if (m.castle != 0) {
        const int rook = ROOK * mover;
        const int rook_from = m.castle == 1 ? m.to + 1 : m.to - 2;
        const int rook_to = m.castle == 1 ? m.to - 1 : m.to + 1;
        toggle(piece_keys[rook + 7][rook_from]);
        toggle(piece_keys[rook + 7][rook_to]);
        board[rook_from] = EMPTY;
        board[rook_to] = rook;
        if (mover == WHITE) castled_white = 1;
        else castled_black = 1;
    }

    toggle(piece_keys[board[m.to] + 7][m.to]);
    if (p == KING) white_king_sq = m.to;
    else if (p == -KING) black_king_sq = m.to;

    toggle(mover == WHITE ? side_key_white : side_key_black);
    side = -mover;
    toggle(side == WHITE ? side_key_white : side_key_black);
}

// key_after_move() is the key make_move(index) will give the position, worked
// out without making the move, so that the table's slot of the reply can be
// loaded early.
uint64_t key_after_move(int index) {
    const Move& m = move_list[index];
    uint32_t lo = key_lo, hi = key_hi;
    const auto flip = [&](const KeyPair& k) {
        lo ^= k.lo;
        hi ^= k.hi;
    };
    const int p = board[m.from];
    const int mover = side;
    if (ep_square > 0) flip(ep_keys[ep_square]);
    flip(piece_keys[p + 7][m.from]);
    if ((p == PAWN || p == -PAWN) && (m.to - m.from) * mover == 20)
        flip(ep_keys[m.from + 10 * mover]);
    if (m.ep_victim > 0) flip(piece_keys[-PAWN * mover + 7][m.ep_victim]);
    else if (m.captured != 0) flip(piece_keys[-m.captured * mover + 7][m.to]);
    if (m.promotion != 0) {
        flip(piece_keys[m.promotion * mover + 7][m.to]);
    } else {
        flip(piece_keys[p + 7][m.to]);
        if (m.castle != 0) {
            const int rook = ROOK * mover;
            flip(piece_keys[rook + 7][m.castle == 1 ? m.to + 1 : m.to - 2]);
            flip(piece_keys[rook + 7][m.castle == 1 ? m.to - 1 : m.to + 1]);
        }
    }
    flip(side_key_white);
    flip(side_key_black);
    return static_cast<uint64_t>(hi) << 32 | lo;
}

// unmake_move() takes back the move on top of the history; the caller
// makes sure there is one.
void unmake_move() {
    ply--;
    const GameRecord& r = game_history[--game_ply];
    key_lo = static_cast<uint32_t>(r.key_lo);
    key_hi = static_cast<uint32_t>(r.key_hi);
    ep_square = r.ep_square;
    fifty_count = r.fifty;
    side = -side;
    const int mover = side;

    board[r.from] = board[r.to];
    if (r.ep_victim > 0 && r.captured == PAWN) {
        board[r.to] = EMPTY;
        board[r.ep_victim] = -PAWN * mover;
    } else if (r.captured != 0) {
        board[r.to] = -r.captured * mover;
    } else {
        board[r.to] = EMPTY;
    }
    if (r.captured != 0) {
        if (mover == WHITE) {
            black_material += piece_value[r.captured];
            if (r.captured == PAWN) black_pawns++;
            else black_pieces++;
        } else {
            white_material += piece_value[r.captured];
            if (r.captured == PAWN) white_pawns++;
            else white_pieces++;
        }
    }
    touched[r.from]--;
    touched[r.to]--;

    if (r.castle == 1) {
        board[r.to + 1] = ROOK * mover;
        board[r.to - 1] = EMPTY;
    } else if (r.castle == 2) {
        board[r.to - 2] = ROOK * mover;
        board[r.to + 1] = EMPTY;
    }
    if (r.castle != 0) {
        if (mover == WHITE) castled_white = 0;
        else castled_black = 0;
    }

    if (r.promotion != 0) {
        board[r.from] = PAWN * mover;
        if (mover == WHITE) {
            white_material += piece_value[PAWN] - piece_value[r.promotion];
            white_pawns++;
            white_pieces--;
        } else {
            black_material += piece_value[PAWN] - piece_value[r.promotion];
            black_pawns++;
            black_pieces--;
        }
    } else if (board[r.from] == KING * mover) {
        if (mover == WHITE) white_king_sq = r.from;
        else black_king_sq = r.from;
    }
}
