// Pawn structure: doubled, isolated, backward and side-by-side pawns, and
// passed pawns, which grow with their rank and with the enemy's lack of
// pieces. In the endgame a passed pawn also looks at the kings, at what
// blocks it and at the rooks behind it, and a pawn that the lone enemy king
// cannot catch becomes a runner.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "eval/terms.h"

namespace {

// A passed pawn or a candidate as the pawn structure leaves it: its square,
// its relative rank, and what it is.
enum : int8_t { PAWN_PASSED = 1, PAWN_PHALANX = 2, PAWN_PROTECTED = 4 };
struct PawnShape {
    int value;
    SpecialPawn special;
};

// The facts below read the rear-pawn tables: a pawn stands ahead of a white
// pawn on rank r on file f exactly when black_rear_pawn[f] exceeds r.

// No enemy pawn ahead on the pawn's own file.
bool own_file_clear(EvalState& ev, int f, int r, int colour) {
    return colour == WHITE ? ev.black_rear_pawn[f] < r : ev.white_rear_pawn[f] > r;
}

// No enemy pawn strictly ahead on a neighbouring file; one level with the
// pawn does not stop it.
bool adjacent_file_clear(EvalState& ev, int f, int r, int colour) {
    return colour == WHITE ? ev.black_rear_pawn[f] <= r : ev.white_rear_pawn[f] >= r;
}

// An own pawn behind on the same file.
bool is_doubled(EvalState& ev, int f, int r, int colour) {
    return colour == WHITE ? ev.white_rear_pawn[f] < r : ev.black_rear_pawn[f] > r;
}

bool is_isolated(EvalState& ev, int f, int colour) {
    return colour == WHITE ? ev.white_rear_pawn[f - 1] == 8 && ev.white_rear_pawn[f + 1] == 8
                           : ev.black_rear_pawn[f - 1] == 1 && ev.black_rear_pawn[f + 1] == 1;
}

bool has_phalanx(const Position& pos, int sq, int colour) {
    return pos.board[sq - 1] == colour * PAWN || pos.board[sq + 1] == colour * PAWN;
}

// An own pawn on one of the two squares diagonally behind.
bool is_protected(const Position& pos, int sq, int colour) {
    return pos.board[sq - 9 * colour] == colour * PAWN ||
           pos.board[sq - 11 * colour] == colour * PAWN;
}

// Every own pawn on the neighbouring files has gone past this one.
bool behind_neighbours(EvalState& ev, int f, int r, int colour) {
    return colour == WHITE ? r < ev.white_rear_pawn[f - 1] && r < ev.white_rear_pawn[f + 1]
                           : r > ev.black_rear_pawn[f - 1] && r > ev.black_rear_pawn[f + 1];
}

// Windows: an enemy pawn guards the square in front: the pawn cannot step up to its
// neighbours without being taken.
bool front_square_guarded(const Position& pos, int sq, int colour) {
    return pos.board[sq + 19 * colour] == -colour * PAWN ||
           pos.board[sq + 21 * colour] == -colour * PAWN;
}

// A pawn behind its neighbours that cannot catch up with them.
bool is_backward(const Position& pos, EvalState& ev, int sq, int f, int r, int colour) {
    return behind_neighbours(ev, f, r, colour) && front_square_guarded(pos, sq, colour);
}

bool side_has_rook(EvalState& ev, int colour) { return men_of(ev, colour).type[ROOK] != 0; }

bool own_pawn_diagonally_ahead(const Position& pos, int sq, int colour) {
    return pos.board[sq + 9 * colour] == colour * PAWN ||
           pos.board[sq + 11 * colour] == colour * PAWN;
}

// The enemy pawns that attack t outnumber the own pawns that defend it.
bool square_lost(const Position& pos, int t, int colour) {
    const int defenders = (pos.board[t - 9 * colour] == colour * PAWN) +
                          (pos.board[t - 11 * colour] == colour * PAWN);
    const int attackers = (pos.board[t + 9 * colour] == -colour * PAWN) +
                          (pos.board[t + 11 * colour] == -colour * PAWN);
    return attackers > defenders;
}

// The pawn's square value, less the doubled pawn's penalty of the stage.
int placed_value(EvalState& ev, int sq, int f, int r, int colour, const int (&doubled)[10]) {
    const int v = pawn_table[relative_square(sq, colour)];
    return is_doubled(ev, f, r, colour) ? v - doubled[f] : v;
}

// The square where the pawn on file f queens.
int promotion_square(int f, int colour) { return colour == WHITE ? 90 + f : 20 + f; }

// The men on the pawn's way from the square ahead to its queening square:
// each costs it a move in the race against the king.
int men_on_path(const Position& pos, int ahead, int promotion, int forward) {
    int men = 0;
    for (int t = ahead;; t += forward) {
        if (pos.board[t] != EMPTY) men++;
        if (t == promotion) break;
    }
    return men;
}

// Each build's pawn terms: the middle-game term in two parts, its shape,
// what the pawns alone decide (the value and, for a passed pawn or a
// candidate, what the rest needs), and the part that also reads the
// pieces: the passed-pawn value by the enemy's pieces and the man in
// front (the shapes of a pawn structure are kept in the pawn cache); and
// the endgame term.
template <class Rules>
struct PawnRules;

template <>
struct PawnRules<LinuxRules> {
    static PawnShape shape(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq], r = rank_of[sq];
        const int q = relative_rank(sq, colour);

        PawnShape shape{};
        int v = placed_value(ev, sq, f, r, colour, doubled_mg);

        bool isolated = false, phalanx = false, backward = false;
        if (is_isolated(ev, f, colour)) {
            v -= isolated_mg[f];
            isolated = true;
        } else if (has_phalanx(pos, sq, colour)) {
            v += phalanx_bonus[q];
            phalanx = true;
        } else if (behind_neighbours(ev, f, r, colour)) {
            if (!own_pawn_diagonally_ahead(pos, sq, colour) || own_file_clear(ev, f, r, colour)) {
                v -= backward_penalty[f];
                backward = true;
            }
        }

        if (own_file_clear(ev, f, r, colour) && q >= 4) {
            if (isolated) v -= 8;
            if (backward) v -= 8;
            const bool left = adjacent_file_clear(ev, f - 1, r, colour);
            const bool right = adjacent_file_clear(ev, f + 1, r, colour);
            const int support = phalanx                         ? PAWN_PHALANX
                                : is_protected(pos, sq, colour) ? PAWN_PROTECTED
                                                                : 0;
            if (left && right) {
                shape.special = {static_cast<int8_t>(sq), static_cast<int8_t>(q),
                                 static_cast<int8_t>(PAWN_PASSED | support)};
                if (support == 0 && !isolated) v += 10;
            } else if ((left || right) && support != 0) {
                // A candidate counts only with a neighbour to help it through.
                shape.special = {static_cast<int8_t>(sq), static_cast<int8_t>(q),
                                 static_cast<int8_t>(support)};
            }
        }
        shape.value = v;
        return shape;
    }

    // Linux: the passed pawn's bonus P, halved when any man stands in front of
    // it, and half of P more beside a neighbour, a quarter when protected; a
    // candidate earns only the last two.
    static int pieces_part(const Position& pos, const SpecialPawn& s, int colour) {
        const int p = passer_value(pieces_of(pos, -colour), s.q);
        int v = 0;
        if (s.flags & PAWN_PASSED) {
            v += p;
            if (pos.board[s.sq + 10 * colour] != EMPTY) v -= p / 2;
        }
        if (s.flags & PAWN_PHALANX) v += p / 2;
        else if (s.flags & PAWN_PROTECTED) v += p / 4;
        return v;
    }

    static int endgame(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq], r = rank_of[sq];
        const int q = relative_rank(sq, colour);
        const int forward = 10 * colour;
        const int ahead = sq + forward;

        int v = placed_value(ev, sq, f, r, colour, doubled_eg);

        bool isolated = false, phalanx = false, backward = false;
        if (is_isolated(ev, f, colour)) {
            v -= isolated_eg[f];
            isolated = true;
        } else if (has_phalanx(pos, sq, colour)) {
            v += phalanx_bonus[q];
            phalanx = true;
        } else if (behind_neighbours(ev, f, r, colour)) {
            // A pawn that can still be supported from the side is not weak.
            if (own_pawn_diagonally_ahead(pos, sq, colour) && !own_file_clear(ev, f, r, colour))
                return v;
            v -= backward_penalty[f];
            backward = true;
        }
        if (!own_file_clear(ev, f, r, colour)) return v;
        if (isolated) v -= 8;
        if (backward) v -= 8;

        const int enemy_pieces = pieces_of(pos, -colour);
        const int p = passer_value(enemy_pieces, q);

        // A candidate: it becomes passed if it can walk through every square on
        // its way that enemy pawns attack.
        if (!adjacent_file_clear(ev, f - 1, r, colour) ||
            !adjacent_file_clear(ev, f + 1, r, colour)) {
            if (q < 4 || backward || isolated) return v;
            for (int k = q + 1, t = ahead; k <= 7; k++, t += forward)
                if (square_lost(pos, t, colour)) return v;
            return v + p / 2;
        }

        // A passed pawn.
        v += p;
        if (phalanx) v += (p / 3) * 2;
        if (is_protected(pos, sq, colour)) v += 6 * q;
        else if (!isolated) v += 10;

        const int own_king = king_square(pos, colour), enemy_king = king_square(pos, -colour);
        if (q >= 4 && piece_material_of(ev, -colour) <= 510)
            v += 8 * q * (distance[enemy_king][ahead] - distance[own_king][ahead]);

        if (enemy_pieces > 0) {
            const int blocker = pos.board[ahead];
            if (blocker != EMPTY) {
                // Bishops, and knights away from the edge, blockade best.
                if (blocker == -colour * BISHOP ||
                    (blocker == -colour * KNIGHT && f != 1 && f != 8))
                    v -= p / 2;
                else v -= p / 3;
            }
            if (q < 4) return v;
            // The first rook behind the pawn on its file, whoever's it is.
            for (int k = q - 1, t = sq - forward; k >= 2; k--, t -= forward) {
                if (pos.board[t] == colour * ROOK) return v + 50;
                if (pos.board[t] == -colour * ROOK) return v - 50;
            }
            return v;
        }

        // The enemy has only king and pawns: the rule of the square.
        const int promotion = promotion_square(f, colour);
        int moves = 8 - q;
        if (pos.side != colour) moves += 1;
        if (q == 2 && pos.board[ahead] == EMPTY && pos.board[ahead + forward] == EMPTY) moves -= 1;
        moves += men_on_path(pos, ahead, promotion, forward);
        if (moves < distance[enemy_king][promotion]) {
            if (colour == WHITE) {
                ev.white_runners++;
                ev.white_runner_moves = std::min(ev.white_runner_moves, moves);
            } else {
                ev.black_runners++;
                ev.black_runner_moves = std::min(ev.black_runner_moves, moves);
            }
            return v;
        }
        // The own king escorts the pawn to its queening square, which only a
        // rook pawn with the king in front of it fails to use.
        if (distance[own_king][promotion] <= 1 && distance[own_king][sq] <= 1 &&
            !((f == 1 || f == 8) && file_of[own_king] == f))
            return v + 500;
        // A passer on the edge with an empty file beside it distracts the king.
        if (f <= 2 && no_pawn_on_file(ev, f + 1)) v += 8 * q;
        if (f >= 7 && no_pawn_on_file(ev, f - 1)) v += 8 * q;
        return v;
    }
};

template <>
struct PawnRules<WindowsRules> {
    // Windows: no phalanx, candidate, blocked or protected terms.
    static PawnShape shape(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq], r = rank_of[sq];
        const int q = relative_rank(sq, colour);

        PawnShape shape{};
        int v = placed_value(ev, sq, f, r, colour, doubled_mg);

        const bool isolated = is_isolated(ev, f, colour);
        const bool backward = !isolated && is_backward(pos, ev, sq, f, r, colour);
        if (isolated) v -= isolated_mg[f];
        if (backward) v -= backward_penalty[f];
        if (own_file_clear(ev, f, r, colour)) {
            if (isolated) v -= 6;
            if (backward) v -= 4;
            if (adjacent_file_clear(ev, f - 1, r, colour) &&
                adjacent_file_clear(ev, f + 1, r, colour)) {
                shape.special = {static_cast<int8_t>(sq), static_cast<int8_t>(q), PAWN_PASSED};
                if (!isolated) v += 10;
            }
        }
        shape.value = v;
        return shape;
    }

    // The Windows passed pawn's bonus grows with its rank and with the enemy's
    // lack of pieces.
    static int pieces_part(const Position& pos, const SpecialPawn& s, int colour) {
        return passer_value(pieces_of(pos, -colour), s.q);
    }

    static int endgame(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq], r = rank_of[sq];
        const int q = relative_rank(sq, colour);
        const int forward = 10 * colour;
        const int ahead = sq + forward;

        int v = placed_value(ev, sq, f, r, colour, doubled_eg);

        bool isolated = false, phalanx = false, backward = false;
        if (is_isolated(ev, f, colour)) {
            v -= isolated_eg[f];
            isolated = true;
        } else if (has_phalanx(pos, sq, colour)) {
            phalanx = true;
        } else if (is_backward(pos, ev, sq, f, r, colour)) {
            v -= backward_penalty[f];
            backward = true;
        }
        if (!own_file_clear(ev, f, r, colour)) return v;
        const bool protected_pawn = is_protected(pos, sq, colour);

        // A candidate: its advance is worth something only with a neighbour to
        // help it through; a backward one is a target instead.
        if (!adjacent_file_clear(ev, f - 1, r, colour) ||
            !adjacent_file_clear(ev, f + 1, r, colour)) {
            if (isolated) v -= 6;
            if (backward) return v - 4 * q;
            if (phalanx) return v + 20 * q;
            if (protected_pawn) return v + 10 * q;
            return v;
        }

        // A passed pawn, with the kings' distances to it.
        const int enemy_pieces = pieces_of(pos, -colour);
        const int own_king = king_square(pos, colour), enemy_king = king_square(pos, -colour);
        v +=
            passer_value(enemy_pieces, q) + 8 * (distance[enemy_king][sq] - distance[own_king][sq]);

        if (enemy_pieces > 0) {
            // A minor piece in front blockades it.
            const int blocker = pos.board[ahead];
            if (blocker == -colour * KNIGHT || blocker == -colour * BISHOP) v -= 50;
            if (phalanx || protected_pawn) v += 8 * q;
            else if (!isolated) v += 10;
            // A rook right behind the pawn pushes it or holds it back.
            const int behind = pos.board[sq - forward];
            if ((behind == ROOK || behind == -ROOK) && side_has_rook(ev, colour))
                v += behind == colour * ROOK ? 50 * q : -50 * q;
            return v;
        }

        // The enemy has only king and pawns. Two passed pawns apart stretch the
        // king; two on one file are hardly more than one.
        int& first = colour == WHITE ? ev.white_first_passer : ev.black_first_passer;
        if (first == 0) {
            first = sq;
        } else {
            const int d = std::abs(f - file_of[first]);
            if (d == 0) v -= passer_value(0, q) / 2;
            else if (d == 1 && std::abs(r - rank_of[first]) <= 1) v += 8 * q;
            else v += d * (q + 8);
        }
        // The rule of the square.
        const int promotion = promotion_square(f, colour);
        int moves = distance[sq][promotion];
        if (pos.side != colour) moves += 1;
        if (q == 2) moves -= 1;
        moves += men_on_path(pos, ahead, promotion, forward);
        if (moves < distance[enemy_king][promotion]) return v + 150 + 30 * q;
        // A passer on the edge far from the other pawns distracts the king.
        if (f <= 2 && no_pawn_on_file(ev, f + 1) && no_pawn_on_file(ev, f + 2)) v += 40;
        if (f >= 7 && no_pawn_on_file(ev, f - 1) && no_pawn_on_file(ev, f - 2)) v += 40;
        return v;
    }
};

using Pawns = PawnRules<BuildRules>;

// The pawn cache: the rear-pawn tables and the shapes of both sides' pawns
// by the squares of all pawns on the board, which are the whole key, so
// that an entry can never stand for another structure. Pawns never stand
// on the first rank, so the a1 bit of the stored White key marks a filled
// entry, and a zeroed one matches no structure.
constexpr uint64_t FILLED = 1;

// The lowest white pawn and the highest black pawn of every file.
void fill_rear_pawns(PawnCacheEntry& e) {
    constexpr SquareSet A_FILE = 0x0101010101010101ull;
    for (int f = 0; f < 10; f++) {
        e.white_rear[f] = 8;
        e.black_rear[f] = 1;
    }
    for (int f = 1; f <= 8; f++) {
        const SquareSet w = e.white & (A_FILE << (f - 1));
        const SquareSet b = e.black & (A_FILE << (f - 1));
        if (w != 0) e.white_rear[f] = static_cast<int8_t>((__builtin_ctzll(w) >> 3) + 1);
        if (b != 0) e.black_rear[f] = static_cast<int8_t>(((63 - __builtin_clzll(b)) >> 3) + 1);
    }
}

void fill_shapes(const Position& pos, EvalState& ev, PawnSideShape& out, int colour) {
    out.value = out.specials = 0;
    for (SquareSet s = men_of(ev, colour).type[PAWN]; s != 0; s &= s - 1) {
        const PawnShape shape = Pawns::shape(pos, ev, first_square(s), colour);
        out.value += shape.value;
        if (shape.special.flags != 0) out.special[out.specials++] = shape.special;
    }
}

}  // namespace

void find_pawn_structure(const Position& pos, EvalState& ev) {
    const uint64_t white = ev.white_men.type[PAWN], black = ev.black_men.type[PAWN];
    const uint64_t mix = (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full);
    // The top bits of the products are the best mixed.
    PawnCacheEntry& e = ev.pawn_cache[mix >> (64 - PAWN_CACHE_BITS)];
    ev.current_entry = &e;
    if (e.white == (white | FILLED) && e.black == black) {
        ev.white_rear_pawn = e.white_rear;
        ev.black_rear_pawn = e.black_rear;
        return;
    }
    e.white = white;
    e.black = black;
    fill_rear_pawns(e);
    ev.white_rear_pawn = e.white_rear;
    ev.black_rear_pawn = e.black_rear;
    // The shapes read the rear-pawn tables just set.
    fill_shapes(pos, ev, e.side[0], WHITE);
    fill_shapes(pos, ev, e.side[1], BLACK);
    e.white = white | FILLED;
}

int middle_game_pawn(const Position& pos, EvalState& ev, int sq, int colour) {
    const PawnShape shape = Pawns::shape(pos, ev, sq, colour);
    return shape.value +
           (shape.special.flags != 0 ? Pawns::pieces_part(pos, shape.special, colour) : 0);
}

void middle_game_pawns(const Position& pos, EvalState& ev, int& w, int& b) {
    const PawnCacheEntry& e = *ev.current_entry;
    w += e.side[0].value;
    for (int i = 0; i < e.side[0].specials; i++)
        w += Pawns::pieces_part(pos, e.side[0].special[i], WHITE);
    b += e.side[1].value;
    for (int i = 0; i < e.side[1].specials; i++)
        b += Pawns::pieces_part(pos, e.side[1].special[i], BLACK);
}

int endgame_white_pawn(const Position& pos, EvalState& ev, int sq) {
    return Pawns::endgame(pos, ev, sq, WHITE);
}
int endgame_black_pawn(const Position& pos, EvalState& ev, int sq) {
    return Pawns::endgame(pos, ev, sq, BLACK);
}

void runner_bonus(EvalState& ev, int& w, int& b) {
    // Only the runner that queens first counts; equal races cancel.
    if (ev.white_runners > 0 && ev.white_runner_moves < ev.black_runner_moves)
        w += 600 - 60 * ev.white_runner_moves;
    if (ev.black_runners > 0 && ev.black_runner_moves < ev.white_runner_moves)
        b += 600 - 60 * ev.black_runner_moves;
}
