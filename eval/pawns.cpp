// Pawn structure: doubled, isolated, backward and side-by-side pawns, and
// passed pawns, which grow with their rank and with the enemy's lack of
// pieces. In the endgame a passed pawn also looks at the kings, at what
// blocks it and at the rooks behind it, and a pawn that the lone enemy king
// cannot catch becomes a runner.
#include <algorithm>
#include <cstdlib>

#include "eval/terms.h"

namespace {

// The facts below read the rear-pawn tables: a pawn stands ahead of a white
// pawn on rank r on file f exactly when black_rear_pawn[f] exceeds r.

// No enemy pawn ahead on the pawn's own file.
bool own_file_clear(int f, int r, int colour) {
    return colour == WHITE ? black_rear_pawn[f] < r : white_rear_pawn[f] > r;
}

// No enemy pawn strictly ahead on a neighbouring file; one level with the
// pawn does not stop it.
bool adjacent_file_clear(int f, int r, int colour) {
    return colour == WHITE ? black_rear_pawn[f] <= r : white_rear_pawn[f] >= r;
}

// An own pawn behind on the same file.
bool is_doubled(int f, int r, int colour) {
    return colour == WHITE ? white_rear_pawn[f] < r : black_rear_pawn[f] > r;
}

bool is_isolated(int f, int colour) {
    return colour == WHITE ? white_rear_pawn[f - 1] == 8 && white_rear_pawn[f + 1] == 8
                           : black_rear_pawn[f - 1] == 1 && black_rear_pawn[f + 1] == 1;
}

bool has_phalanx(int sq, int colour) {
    return board[sq - 1] == colour * PAWN || board[sq + 1] == colour * PAWN;
}

// An own pawn on one of the two squares diagonally behind.
bool is_protected(int sq, int colour) {
    return board[sq - 9 * colour] == colour * PAWN || board[sq - 11 * colour] == colour * PAWN;
}

// Every own pawn on the neighbouring files has gone past this one.
bool behind_neighbours(int f, int r, int colour) {
    return colour == WHITE ? r < white_rear_pawn[f - 1] && r < white_rear_pawn[f + 1]
                           : r > black_rear_pawn[f - 1] && r > black_rear_pawn[f + 1];
}

// Windows: an enemy pawn guards the square in front: the pawn cannot step up to its
// neighbours without being taken.
bool front_square_guarded(int sq, int colour) {
    return board[sq + 19 * colour] == -colour * PAWN || board[sq + 21 * colour] == -colour * PAWN;
}

// A pawn behind its neighbours that cannot catch up with them.
bool is_backward(int sq, int f, int r, int colour) {
    return behind_neighbours(f, r, colour) && front_square_guarded(sq, colour);
}

bool side_has_rook(int colour) {
    const int* list = colour == WHITE ? white_list : black_list;
    const int len = colour == WHITE ? white_list_len : black_list_len;
    for (int i = 0; i < len; i++)
        if (board[list[i]] == colour * ROOK) return true;
    return false;
}

bool own_pawn_diagonally_ahead(int sq, int colour) {
    return board[sq + 9 * colour] == colour * PAWN || board[sq + 11 * colour] == colour * PAWN;
}

// The enemy pawns that attack t outnumber the own pawns that defend it.
bool square_lost(int t, int colour) {
    const int defenders =
        (board[t - 9 * colour] == colour * PAWN) + (board[t - 11 * colour] == colour * PAWN);
    const int attackers =
        (board[t + 9 * colour] == -colour * PAWN) + (board[t + 11 * colour] == -colour * PAWN);
    return attackers > defenders;
}

int windows_endgame_pawn(int sq, int colour) {
    const int f = file_of[sq], r = rank_of[sq];
    const int q = relative_rank(sq, colour);
    const int forward = 10 * colour;
    const int ahead = sq + forward;

    int v = pawn_table[relative_square(sq, colour)];
    if (is_doubled(f, r, colour)) v -= doubled_eg[f];

    bool isolated = false, phalanx = false, backward = false;
    if (is_isolated(f, colour)) {
        v -= isolated_eg[f];
        isolated = true;
    } else if (has_phalanx(sq, colour)) {
        phalanx = true;
    } else if (is_backward(sq, f, r, colour)) {
        v -= backward_penalty[f];
        backward = true;
    }
    if (!own_file_clear(f, r, colour)) return v;
    const bool protected_pawn = is_protected(sq, colour);

    // A candidate: its advance is worth something only with a neighbour to
    // help it through; a backward one is a target instead.
    if (!adjacent_file_clear(f - 1, r, colour) || !adjacent_file_clear(f + 1, r, colour)) {
        if (isolated) v -= 6;
        if (backward) return v - 4 * q;
        if (phalanx) return v + 20 * q;
        if (protected_pawn) return v + 10 * q;
        return v;
    }

    // A passed pawn, with the kings' distances to it.
    const int enemy_pieces = pieces_of(-colour);
    const int own_king = king_square(colour), enemy_king = king_square(-colour);
    v += passer_value(enemy_pieces, q) + 8 * (distance[enemy_king][sq] - distance[own_king][sq]);

    if (enemy_pieces > 0) {
        // A minor piece in front blockades it.
        const int blocker = board[ahead];
        if (blocker == -colour * KNIGHT || blocker == -colour * BISHOP) v -= 50;
        if (phalanx || protected_pawn) v += 8 * q;
        else if (!isolated) v += 10;
        // A rook right behind the pawn pushes it or holds it back.
        const int behind = board[sq - forward];
        if ((behind == ROOK || behind == -ROOK) && side_has_rook(colour))
            v += behind == colour * ROOK ? 50 * q : -50 * q;
        return v;
    }

    // The enemy has only king and pawns. Two passed pawns apart stretch the
    // king; two on one file are hardly more than one.
    int& first = colour == WHITE ? white_first_passer : black_first_passer;
    if (first == 0) {
        first = sq;
    } else {
        const int d = std::abs(f - file_of[first]);
        if (d == 0) v -= passer_value(0, q) / 2;
        else if (d == 1 && std::abs(r - rank_of[first]) <= 1) v += 8 * q;
        else v += d * (q + 8);
    }
    // The rule of the square.
    const int promotion = colour == WHITE ? 90 + f : 20 + f;
    int moves = distance[sq][promotion];
    if (side != colour) moves += 1;
    if (q == 2) moves -= 1;
    for (int t = ahead;; t += forward) {
        if (board[t] != EMPTY) moves += 1;
        if (t == promotion) break;
    }
    if (moves < distance[enemy_king][promotion]) return v + 150 + 30 * q;
    // A passer on the edge far from the other pawns distracts the king.
    if (f <= 2 && no_pawn_on_file(f + 1) && no_pawn_on_file(f + 2)) v += 40;
    if (f >= 7 && no_pawn_on_file(f - 1) && no_pawn_on_file(f - 2)) v += 40;
    return v;
}

int linux_endgame_pawn(int sq, int colour) {
    const int f = file_of[sq], r = rank_of[sq];
    const int q = relative_rank(sq, colour);
    const int forward = 10 * colour;
    const int ahead = sq + forward;

    int v = pawn_table[relative_square(sq, colour)];
    if (is_doubled(f, r, colour)) v -= doubled_eg[f];

    bool isolated = false, phalanx = false, backward = false;
    if (is_isolated(f, colour)) {
        v -= isolated_eg[f];
        isolated = true;
    } else if (has_phalanx(sq, colour)) {
        v += phalanx_bonus[q];
        phalanx = true;
    } else if (behind_neighbours(f, r, colour)) {
        // A pawn that can still be supported from the side is not weak.
        if (own_pawn_diagonally_ahead(sq, colour) && !own_file_clear(f, r, colour)) return v;
        v -= backward_penalty[f];
        backward = true;
    }
    if (!own_file_clear(f, r, colour)) return v;
    if (isolated) v -= 8;
    if (backward) v -= 8;

    const int enemy_pieces = pieces_of(-colour);
    const int p = passer_value(enemy_pieces, q);

    // A candidate: it becomes passed if it can walk through every square on
    // its way that enemy pawns attack.
    if (!adjacent_file_clear(f - 1, r, colour) || !adjacent_file_clear(f + 1, r, colour)) {
        if (q < 4 || backward || isolated) return v;
        for (int k = q + 1, t = ahead; k <= 7; k++, t += forward)
            if (square_lost(t, colour)) return v;
        return v + p / 2;
    }

    // A passed pawn.
    v += p;
    if (phalanx) v += (p / 3) * 2;
    if (is_protected(sq, colour)) v += 6 * q;
    else if (!isolated) v += 10;

    const int own_king = king_square(colour), enemy_king = king_square(-colour);
    if (q >= 4 && piece_material_of(-colour) <= 510)
        v += 8 * q * (distance[enemy_king][ahead] - distance[own_king][ahead]);

    if (enemy_pieces > 0) {
        const int blocker = board[ahead];
        if (blocker != EMPTY) {
            // Bishops, and knights away from the edge, blockade best.
            if (blocker == -colour * BISHOP || (blocker == -colour * KNIGHT && f != 1 && f != 8))
                v -= p / 2;
            else v -= p / 3;
        }
        if (q < 4) return v;
        // The first rook behind the pawn on its file, whoever's it is.
        for (int k = q - 1, t = sq - forward; k >= 2; k--, t -= forward) {
            if (board[t] == colour * ROOK) return v + 50;
            if (board[t] == -colour * ROOK) return v - 50;
        }
        return v;
    }

    // The enemy has only king and pawns: the rule of the square.
    const int promotion = colour == WHITE ? 90 + f : 20 + f;
    int moves = 8 - q;
    if (side != colour) moves += 1;
    if (q == 2 && board[ahead] == EMPTY && board[ahead + forward] == EMPTY) moves -= 1;
    for (int t = ahead;; t += forward) {
        if (board[t] != EMPTY) moves += 1;
        if (t == promotion) break;
    }
    if (moves < distance[enemy_king][promotion]) {
        if (colour == WHITE) {
            white_runners++;
            white_runner_moves = std::min(white_runner_moves, moves);
        } else {
            black_runners++;
            black_runner_moves = std::min(black_runner_moves, moves);
        }
        return v;
    }
    // The own king escorts the pawn to its queening square, which only a
    // rook pawn with the king in front of it fails to use.
    if (distance[own_king][promotion] <= 1 && distance[own_king][sq] <= 1 &&
        !((f == 1 || f == 8) && file_of[own_king] == f))
        return v + 500;
    // A passer on the edge with an empty file beside it distracts the king.
    if (f <= 2 && no_pawn_on_file(f + 1)) v += 8 * q;
    if (f >= 7 && no_pawn_on_file(f - 1)) v += 8 * q;
    return v;
}

// Windows: no phalanx, candidate, blocked or protected terms.
int windows_middle_game_pawn(int sq, int colour) {
    const int f = file_of[sq], r = rank_of[sq];
    const int q = relative_rank(sq, colour);

    int v = pawn_table[relative_square(sq, colour)];
    if (is_doubled(f, r, colour)) v -= doubled_mg[f];

    const bool isolated = is_isolated(f, colour);
    const bool backward = !isolated && is_backward(sq, f, r, colour);
    if (isolated) v -= isolated_mg[f];
    if (backward) v -= backward_penalty[f];
    if (own_file_clear(f, r, colour)) {
        if (isolated) v -= 6;
        if (backward) v -= 4;
        if (adjacent_file_clear(f - 1, r, colour) && adjacent_file_clear(f + 1, r, colour)) {
            v += passer_value(pieces_of(-colour), q);
            if (!isolated) v += 10;
        }
    }
    return v;
}

int linux_middle_game_pawn(int sq, int colour) {
    const int f = file_of[sq], r = rank_of[sq];
    const int q = relative_rank(sq, colour);

    int v = pawn_table[relative_square(sq, colour)];
    if (is_doubled(f, r, colour)) v -= doubled_mg[f];

    bool isolated = false, phalanx = false, backward = false;
    if (is_isolated(f, colour)) {
        v -= isolated_mg[f];
        isolated = true;
    } else if (has_phalanx(sq, colour)) {
        v += phalanx_bonus[q];
        phalanx = true;
    } else if (behind_neighbours(f, r, colour)) {
        if (!own_pawn_diagonally_ahead(sq, colour) || own_file_clear(f, r, colour)) {
            v -= backward_penalty[f];
            backward = true;
        }
    }

    if (own_file_clear(f, r, colour) && q >= 4) {
        if (isolated) v -= 8;
        if (backward) v -= 8;
        const bool left = adjacent_file_clear(f - 1, r, colour);
        const bool right = adjacent_file_clear(f + 1, r, colour);
        const int p = passer_value(pieces_of(-colour), q);
        if (left && right) {
            v += p;
            if (board[sq + 10 * colour] != EMPTY) v -= p / 2;
            if (phalanx) v += p / 2;
            else if (is_protected(sq, colour)) v += p / 4;
            else if (!isolated) v += 10;
        } else if (left || right) {
            // A candidate counts only with a neighbour to help it through.
            if (phalanx) v += p / 2;
            else if (is_protected(sq, colour)) v += p / 4;
        }
    }
    return v;
}

int endgame_pawn(int sq, int colour) {
    return windows_build ? windows_endgame_pawn(sq, colour) : linux_endgame_pawn(sq, colour);
}

}  // namespace

int middle_game_pawn(int sq, int colour) {
    return windows_build ? windows_middle_game_pawn(sq, colour)
                         : linux_middle_game_pawn(sq, colour);
}

int endgame_white_pawn(int sq) { return endgame_pawn(sq, WHITE); }
int endgame_black_pawn(int sq) { return endgame_pawn(sq, BLACK); }

void runner_bonus(int& w, int& b) {
    // Only the runner that queens first counts; equal races cancel.
    if (white_runners > 0 && white_runner_moves < black_runner_moves)
        w += 600 - 60 * white_runner_moves;
    if (black_runners > 0 && black_runner_moves < white_runner_moves)
        b += 600 - 60 * black_runner_moves;
}
