// Attack tests: whether a square is attacked by a side, and whether the
// move just made (or about to be made) leaves the mover's king safe.
#include "position/lines.h"
#include "position/position.h"

// attacked_by() runs the five tests in their fixed order: sliders first,
// since they are the commonest reason a square near a king is attacked.
static inline int attacked_by(const Position& pos, int s, int by) {
    const int bishop = 3 * by, rook = 4 * by, queen = 5 * by, knight = 2 * by, pawn = by;
    const int king_sq = by == WHITE ? pos.white_king_sq : pos.black_king_sq;

    static constexpr int diagonals[4] = {9, -9, 11, -11};
    for (int d : diagonals) {
        int t = s + d;
        while (pos.board[t] == EMPTY) t += d;
        if (pos.board[t] == bishop || pos.board[t] == queen) return 1;
    }
    static constexpr int lines[4] = {1, -1, 10, -10};
    for (int d : lines) {
        int t = s + d;
        while (pos.board[t] == EMPTY) t += d;
        if (pos.board[t] == rook || pos.board[t] == queen) return 1;
    }
    static constexpr int jumps[8] = {8, -8, 12, -12, 19, -19, 21, -21};
    for (int d : jumps)
        if (pos.board[s + d] == knight) return 1;
    if (by == WHITE) {
        if (pos.board[s - 9] == pawn || pos.board[s - 11] == pawn) return 1;
    } else {
        if (pos.board[s + 9] == pawn || pos.board[s + 11] == pawn) return 1;
    }
    return distance[king_sq][s] == 1;
}

// square_attacked() tells whether a man of by_side (+1 White, anything
// else Black) attacks the square, whatever stands on it.
int square_attacked(const Position& pos, int square, int by_side) {
    return attacked_by(pos, square, by_side == WHITE ? WHITE : BLACK);
}

// position_legal() is run right after every make_move: the side that just
// moved must not have left its king attacked.
int position_legal(const Position& pos) {
    if (pos.side == WHITE) return !attacked_by(pos, pos.black_king_sq, WHITE);
    return !attacked_by(pos, pos.white_king_sq, BLACK);
}

// move_legal() is position_legal() for the move just made, given whether
// its mover was in check before it. A man other than the king that leaves
// a square off the king's lines cannot expose the king, and one that does
// can only open the line it leaves; king moves, en passant captures (two
// men leave their squares) and moves out of check get the full test.
int move_legal(const Position& pos, int mover_was_in_check) {
    const GameRecord& r = pos.game_history[pos.game_ply - 1];
    const int king = pos.side == WHITE ? pos.black_king_sq : pos.white_king_sq;
    if (mover_was_in_check || r.ep_victim > 0 || king == r.to) return position_legal(pos);
    const int step = line_steps.step[king][r.from];
    return step == 0 || !slider_behind(pos, king, step, pos.side);
}

// count_legal_moves() counts the legal moves among this ply's generated
// moves without making them, given whether the side to move is in check.
// Out of check, a king move (castling included: its other squares were
// tested by the generator) is legal when its target is not attacked, since
// no line through the king's own square is open to an enemy; any other man
// is held only by a pin, and then only when it leaves the pinning line.
// In check and for en passant each move is made and tested.
int count_legal_moves(Position& pos, int in_check) {
    const int begin = pos.list_start[pos.ply], end = pos.list_start[pos.ply + 1];
    int legal = 0;
    if (in_check) {
        for (int i = begin; i < end; i++) {
            make_move(pos, i);
            legal += position_legal(pos);
            unmake_move(pos);
        }
        return legal;
    }
    const int enemy = -pos.side;
    const int king = pos.side == WHITE ? pos.white_king_sq : pos.black_king_sq;
    // The men pinned to the king, with the step of the pinning line.
    int pinned[8], pin_step[8], pins = 0;
    for (int step : queen_dirs) {
        int t = king + step;
        while (pos.board[t] == EMPTY) t += step;
        if (pos.board[t] * pos.side <= 0 || pos.board[t] == OFF_BOARD) continue;
        if (slider_behind(pos, t, step, enemy)) {
            pinned[pins] = t;
            pin_step[pins++] = step;
        }
    }
    for (int i = begin; i < end; i++) {
        const Move& m = pos.move_list[i];
        if (m.from == king) {
            legal += !attacked_by(pos, m.to, enemy);
        } else if (m.ep_victim > 0) {
            make_move(pos, i);
            legal += position_legal(pos);
            unmake_move(pos);
        } else {
            int ok = 1;
            for (int p = 0; p < pins; p++) {
                if (pinned[p] == m.from) {
                    const int along = line_steps.step[king][m.to];
                    ok = along == pin_step[p];
                }
            }
            legal += ok;
        }
    }
    return legal;
}

// move_gives_check() is side_in_check() after the move just made. Before
// the move the side now to move was not in check, so only the moved man
// and the line it left can attack its king now (a capture leaves its
// square occupied); castling and en passant get the full test.
int move_gives_check(const Position& pos) {
    const GameRecord& r = pos.game_history[pos.game_ply - 1];
    const int mover = -pos.side;
    const int king = pos.side == WHITE ? pos.white_king_sq : pos.black_king_sq;
    if (r.castle != 0 || r.ep_victim > 0) return side_in_check(pos);

    const int man = pos.board[r.to] * mover;
    const int diff = king - r.to;
    switch (man) {
    case PAWN:
        if (diff == 9 * mover || diff == 11 * mover) return 1;
        break;
    case KNIGHT:
        // On this board a knight's jump is the only way two squares can
        // lie 8, 12, 19 or 21 cells apart.
        switch (diff < 0 ? -diff : diff) {
        case 8:
        case 12:
        case 19:
        case 21: return 1;
        default: break;
        }
        break;
    case BISHOP:
    case ROOK:
    case QUEEN: {
        const int step = line_steps.step[r.to][king];
        if (step != 0 && (man == QUEEN || (man == BISHOP) == is_diagonal(step))) {
            int t = r.to + step;
            while (pos.board[t] == EMPTY) t += step;
            if (t == king) return 1;
        }
        break;
    }
    default: break;
    }
    const int step = line_steps.step[king][r.from];
    return step != 0 && slider_behind(pos, king, step, mover);
}
