// Knights, bishops, rooks and queens: placement, mobility and, in the
// middle game, the centre squares they reach; trapped bishops and rooks;
// the terms that need all pieces of a side (pawn-count adjustments, bishop
// pair, rook pairs) and the cost of pieces that enemy pawns attack.
#include <cstdlib>

#include "eval/terms.h"

namespace {

// Weights of the pieces that an enemy pawn attacks, charged after the man
// loops.
constexpr int KNIGHT_WEIGHT = 3, BISHOP_WEIGHT = 3, ROOK_WEIGHT = 5, QUEEN_WEIGHT = 9;

bool attacked_by_enemy_pawn(const Position& pos, int sq, int colour) {
    return pos.board[sq + 9 * colour] == -colour * PAWN ||
           pos.board[sq + 11 * colour] == -colour * PAWN;
}

void add_pawn_attack(EvalState& ev, int colour, int weight) {
    if (colour == WHITE) ev.white_pawn_attacks += weight;
    else ev.black_pawn_attacks += weight;
    if (weights.attacked_pieces_excused > 0) {
        if (colour == WHITE) ev.white_attacked_pieces++;
        else ev.black_attacked_pieces++;
    }
}

// Whether an enemy pawn attacks the piece, which then adds its weight to
// the side's pawn attacks.
bool hit_by_pawn(const Position& pos, EvalState& ev, int sq, int colour, int weight) {
    if (!attacked_by_enemy_pawn(pos, sq, colour)) return false;
    add_pawn_attack(ev, colour, weight);
    return true;
}

// The first piece in square order goes into the first slot, every later one
// into the second, so that the first and the last are kept.
void record(int (&slot)[2], int sq) {
    if (slot[0] == 0) slot[0] = sq;
    else slot[1] = sq;
}

int knight_square_value(int sq, int colour) {
    return knight_table[knight_table_mirrored ? relative_square(sq, colour) : sq];
}

// Mobility of a slider: the empty squares along its rays, and the centre
// value of those squares.
struct Reach {
    int count;
    int centre;
};

// The rays are read from tables of the squares along each direction: the
// first man on a ray cuts it off at his square, found as the lowest bit of
// the men on the ray for the directions towards higher bits and as the
// highest for the others. With no man on the ray the h8 or a1 bit stands
// in for him, from which no ray of those directions leads anywhere.
enum RayDirection {
    EAST,
    NORTH_WEST,
    NORTH,
    NORTH_EAST,  // towards higher bits
    WEST,
    SOUTH_EAST,
    SOUTH,
    SOUTH_WEST  // towards lower bits
};
constexpr int ray_file_step[8] = {1, -1, 0, 1, -1, 1, 0, -1};
constexpr int ray_rank_step[8] = {0, 1, 1, 1, 0, -1, -1, -1};

struct RayTable {
    SquareSet squares[8][64];
};
constexpr RayTable make_rays() {
    RayTable t{};
    for (int d = 0; d < 8; d++)
        for (int bit = 0; bit < 64; bit++)
            for (int f = bit % 8 + ray_file_step[d], r = bit / 8 + ray_rank_step[d];
                 f >= 0 && f < 8 && r >= 0 && r < 8; f += ray_file_step[d], r += ray_rank_step[d])
                t.squares[d][bit] |= SquareSet{1} << (8 * r + f);
    return t;
}
constexpr RayTable rays = make_rays();
static_assert(rays.squares[EAST][63] == 0 && rays.squares[NORTH_WEST][63] == 0 &&
              rays.squares[NORTH][63] == 0 && rays.squares[NORTH_EAST][63] == 0);
static_assert(rays.squares[WEST][0] == 0 && rays.squares[SOUTH_EAST][0] == 0 &&
              rays.squares[SOUTH][0] == 0 && rays.squares[SOUTH_WEST][0] == 0);

// The squares of the ray up to the first man, his own included.
template <int Direction>
SquareSet ray_until_man(int bit, SquareSet men) {
    const SquareSet ray = rays.squares[Direction][bit];
    const int first = Direction < WEST ? __builtin_ctzll((ray & men) | SquareSet{1} << 63)
                                       : 63 - __builtin_clzll((ray & men) | 1);
    return ray ^ rays.squares[Direction][first];
}

inline int bit_of_square(int sq) { return 8 * (rank_of[sq] - 1) + file_of[sq] - 1; }

SquareSet diagonal_reach(EvalState& ev, int sq) {
    const int bit = bit_of_square(sq);
    const SquareSet men = ~ev.empty_squares;
    return (ray_until_man<NORTH_EAST>(bit, men) | ray_until_man<NORTH_WEST>(bit, men) |
            ray_until_man<SOUTH_EAST>(bit, men) | ray_until_man<SOUTH_WEST>(bit, men)) &
           ev.empty_squares;
}

SquareSet straight_reach(EvalState& ev, int sq) {
    const int bit = bit_of_square(sq);
    const SquareSet men = ~ev.empty_squares;
    return (ray_until_man<EAST>(bit, men) | ray_until_man<WEST>(bit, men) |
            ray_until_man<NORTH>(bit, men) | ray_until_man<SOUTH>(bit, men)) &
           ev.empty_squares;
}

// The centre table as two nested sets: a square is worth 2 for each of them
// that holds it.
constexpr SquareSet centre_squares_worth(int v) {
    SquareSet s = 0;
    for (int bit = 0; bit < 64; bit++)
        if (centre_table[21 + 10 * (bit >> 3) + (bit & 7)] >= v) s |= SquareSet{1} << bit;
    return s;
}
constexpr SquareSet CENTRE_RING = centre_squares_worth(2), CENTRE_CORE = centre_squares_worth(4);
constexpr bool centre_table_is_two_sets() {
    for (int bit = 0; bit < 64; bit++) {
        const SquareSet b = SquareSet{1} << bit;
        const int v = 2 * ((CENTRE_RING & b) != 0) + 2 * ((CENTRE_CORE & b) != 0);
        if (centre_table[21 + 10 * (bit >> 3) + (bit & 7)] != v) return false;
    }
    return true;
}
static_assert(centre_table_is_two_sets(), "the centre sums assume values 0, 2 and 4");

// The two centre counts are added up within one population count: after
// its second step every nibble holds at most 4, so the sum of two fits.
Reach reach_of(SquareSet squares) {
    constexpr uint64_t M1 = 0x5555555555555555ull, M2 = 0x3333333333333333ull;
    constexpr uint64_t M4 = 0x0f0f0f0f0f0f0f0full, BYTES = 0x0101010101010101ull;
    auto nibble_counts = [](uint64_t s) {
        s -= (s >> 1) & M1;
        return (s & M2) + ((s >> 2) & M2);
    };
    const uint64_t all = nibble_counts(squares);
    const uint64_t centre =
        nibble_counts(squares & CENTRE_RING) + nibble_counts(squares & CENTRE_CORE);
    auto total = [](uint64_t nibbles) {
        return static_cast<int>(((nibbles + (nibbles >> 4)) & M4) * BYTES >> 56);
    };
    return {total(all), 2 * total(centre)};
}

// A knight's targets on the board, and the centre value of all of them,
// empty or not, by the knight's square.
struct KnightTargets {
    SquareSet squares[120];
    int centre[120];
};
constexpr KnightTargets make_knight_targets() {
    KnightTargets k{};
    for (int sq = 21; sq <= 98; sq++) {
        if (sq % 10 == 0 || sq % 10 == 9) continue;
        for (int d : knight_dirs) {
            const int t = sq + d;
            k.centre[sq] += centre_table[t];
            if (t >= 21 && t <= 98 && t % 10 != 0 && t % 10 != 9)
                k.squares[sq] |= SquareSet{1} << (8 * (t / 10 - 2) + t % 10 - 1);
        }
    }
    return k;
}
constexpr KnightTargets knight_targets = make_knight_targets();

// The empty squares a knight reaches.
int knight_empty_targets(EvalState& ev, int sq) {
    return squares_in(knight_targets.squares[sq] & ev.empty_squares);
}

SquareSet queen_reach(EvalState& ev, int sq) {
    return diagonal_reach(ev, sq) | straight_reach(ev, sq);
}

bool on_relative_seventh(int sq, int colour) { return relative_rank(sq, colour) == 7; }

bool near_enemy_king_file(const Position& pos, int sq, int colour) {
    return std::abs(file_of[sq] - file_of[king_square(pos, -colour)]) <= 1;
}

// A rook in the corner behind its own king, which has stepped aside
// without castling, has no way out.
bool rook_trapped(const Position& pos, int sq, int colour) {
    const int rook = relative_square(sq, colour);
    const int king = relative_square(king_square(pos, colour), colour);
    const bool king_wing = rook == square_at('g', 1) || rook == square_at('h', 1) ||
                           rook == square_at('g', 2) || rook == square_at('h', 2);
    const bool queen_wing = rook == square_at('a', 1) || rook == square_at('b', 1) ||
                            rook == square_at('a', 2) || rook == square_at('b', 2);
    return (king_wing && (king == square_at('f', 1) || king == square_at('g', 1))) ||
           (queen_wing && (king == square_at('b', 1) || king == square_at('c', 1)));
}

int& count_of(EvalState& ev, int colour, int type) {
    switch (type) {
    case KNIGHT: return colour == WHITE ? ev.white_knights : ev.black_knights;
    case BISHOP: return colour == WHITE ? ev.white_bishops : ev.black_bishops;
    case ROOK: return colour == WHITE ? ev.white_rooks : ev.black_rooks;
    default: return colour == WHITE ? ev.white_queens : ev.black_queens;
    }
}

}  // namespace

int trapped_knight(const Position& pos, int sq, int colour) {
    // Patterns as White sees them; Black's are their mirror images.
    auto enemy_pawn_on = [&, colour](char file, int rank) {
        return pos.board[relative_square(square_at(file, rank), colour)] == -colour * PAWN;
    };
    const int s = relative_square(sq, colour);
    if (s == square_at('a', 7))
        return enemy_pawn_on('b', 7) && (enemy_pawn_on('c', 6) || enemy_pawn_on('a', 6)) ? -60 : 0;
    if (s == square_at('h', 7))
        return enemy_pawn_on('g', 7) && (enemy_pawn_on('h', 6) || enemy_pawn_on('f', 6)) ? -60 : 0;
    if (s == square_at('a', 8)) return enemy_pawn_on('a', 7) || enemy_pawn_on('c', 7) ? -50 : 0;
    if (s == square_at('h', 8)) return enemy_pawn_on('h', 7) || enemy_pawn_on('g', 7) ? -50 : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Middle game. The Linux build takes every term from a piece that an enemy
// pawn attacks; the Windows build lets it keep its square and its mobility,
// since it may simply step away, and skips only the trapped-piece patterns.
// Either way it costs its weight at the end.

namespace {

// The file terms of a rook: a file without own pawns, more when it leads to
// the enemy king and more again when no enemy pawn holds it either.
int rook_file_terms(const Position& pos, EvalState& ev, int sq, int colour) {
    const int f = file_of[sq];
    if (own_pawn_on_file(ev, f, colour)) return 0;
    int v = near_enemy_king_file(pos, sq, colour) ? weights.rook_open_file_near
                                                  : weights.rook_open_file_far;
    if (!own_pawn_on_file(ev, f, -colour)) v += weights.rook_fully_open;
    return v;
}

// A piece's square value and its mobility by the squares it reaches (the
// endgame's, and the Windows middle game's); a rook gains on the seventh
// rank as well.
int knight_value(EvalState& ev, int sq, int colour) {
    return knight_square_value(sq, colour) + knight_mobility[knight_empty_targets(ev, sq)];
}
int bishop_value(EvalState& ev, int sq, int colour) {
    return bishop_table[relative_square(sq, colour)] +
           bishop_mobility[squares_in(diagonal_reach(ev, sq))];
}
int rook_value(EvalState& ev, int sq, int colour) {
    const int v =
        rook_table[relative_square(sq, colour)] + rook_mobility[squares_in(straight_reach(ev, sq))];
    return on_relative_seventh(sq, colour) ? v + 15 : v;
}
int queen_value(EvalState& ev, int sq) {
    return queen_table[sq] + queen_mobility[squares_in(queen_reach(ev, sq))];
}

// Each build's piece terms where it takes other steps than the other: the
// trapped bishop, the pieces of the middle game, the rook's file in the
// endgame and the terms over all pieces of a side.
template <class Rules>
struct PieceRules;

template <>
struct PieceRules<LinuxRules> {
    // Patterns as White sees them; Black's are their mirror images.
    static int trapped_bishop(const Position& pos, int sq, int colour) {
        auto enemy_pawn_on = [&, colour](char file, int rank) {
            return pos.board[relative_square(square_at(file, rank), colour)] == -colour * PAWN;
        };
        const int s = relative_square(sq, colour);
        if (s == square_at('a', 6)) return enemy_pawn_on('b', 5) ? -50 : 0;
        if (s == square_at('h', 6)) return enemy_pawn_on('g', 5) ? -50 : 0;
        if (s == square_at('a', 7))
            return enemy_pawn_on('b', 6) ? (enemy_pawn_on('c', 7) ? -120 : -80) : 0;
        if (s == square_at('b', 8))
            return enemy_pawn_on('c', 7) && enemy_pawn_on('b', 6) ? -120 : 0;
        if (s == square_at('h', 7))
            return enemy_pawn_on('g', 6) ? (enemy_pawn_on('f', 7) ? -120 : -80) : 0;
        if (s == square_at('g', 8))
            return enemy_pawn_on('f', 7) && enemy_pawn_on('g', 6) ? -120 : 0;
        return 0;
    }

    static int middle_game_knight(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, KNIGHT)++;
        if (hit_by_pawn(pos, ev, sq, colour, KNIGHT_WEIGHT)) return 0;
        record(slots_of(ev, colour).knight, sq);
        return knight_value(ev, sq, colour) + knight_targets.centre[sq];
    }

    static int middle_game_bishop(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, BISHOP)++;
        if (hit_by_pawn(pos, ev, sq, colour, BISHOP_WEIGHT)) return 0;
        if (const int trapped = trapped_bishop(pos, sq, colour)) return trapped;
        const Reach r = reach_of(diagonal_reach(ev, sq));
        record(slots_of(ev, colour).bishop, sq);
        return bishop_table[relative_square(sq, colour)] + bishop_mobility[r.count] + r.centre;
    }

    static int middle_game_rook(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, ROOK)++;
        if (hit_by_pawn(pos, ev, sq, colour, ROOK_WEIGHT)) return 0;
        if (rook_trapped(pos, sq, colour)) return weights.trapped_rook;
        int v = rook_table[relative_square(sq, colour)];
        // While the pieces are still coming out, a rook has no activity yet.
        if (ev.opening_phase) return v;
        if (on_relative_seventh(sq, colour)) v += 15;
        v += rook_file_terms(pos, ev, sq, colour);
        const Reach r = reach_of(straight_reach(ev, sq));
        v += rook_mobility[r.count] + r.centre;
        record(slots_of(ev, colour).rook, sq);
        return v;
    }

    static int middle_game_queen(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, QUEEN)++;
        slots_of(ev, colour).queen = sq;
        if (hit_by_pawn(pos, ev, sq, colour, QUEEN_WEIGHT)) return 0;
        // An early queen sortie is a target for the developing pieces.
        if (ev.opening_phase)
            return relative_rank(sq, colour) > 2 ? -(colour == WHITE ? weights.queen_sortie_white
                                                                     : weights.queen_sortie_black)
                                                 : 0;
        const Reach r = reach_of(queen_reach(ev, sq));
        return queen_table[sq] + queen_mobility[r.count] + r.centre -
               2 * distance[sq][king_square(pos, -colour)];
    }

    // Linux: a White rook gains more from an open file than a Black one.
    static int endgame_rook_file(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq];
        if (own_pawn_on_file(ev, f, colour)) return 0;
        const bool near = near_enemy_king_file(pos, sq, colour);
        if (own_pawn_on_file(ev, f, -colour)) return near && colour == WHITE ? 20 : 10;
        if (near) return colour == WHITE ? 50 : 40;
        return colour == WHITE ? 40 : 10;
    }

    // Linux: worth most when the enemy has no minor piece to oppose the pair.
    static int bishop_pair(EvalState& ev, int colour, bool endgame) {
        const int enemy_knights = knights_of(ev, -colour), enemy_bishops = bishops_of(ev, -colour);
        if (enemy_knights == 0 && enemy_bishops == 0) return endgame ? 80 : 50;
        if (enemy_bishops == 0) return endgame ? 60 : 40;
        return endgame ? 40 : 30;
    }

    // Linux: the rooks recorded by the middle-game man loop.
    static int rook_pairs(const Position& pos, EvalState& ev, int colour, bool) {
        const PieceSlots& s = slots_of(ev, colour);
        const int first = s.rook[0], second = s.rook[1];
        // The enemy king still on its own first or second rank is the one the
        // seventh rank cuts off.
        const bool king_at_home = relative_rank(king_square(pos, -colour), -colour) <= 2;
        int v = 0;
        if (first != 0 && second != 0) {
            if (file_of[first] == file_of[second] && no_pawn_on_file(ev, file_of[first])) v += 30;
            else if (on_relative_seventh(first, colour) && on_relative_seventh(second, colour))
                v += king_at_home ? 30 : 10;
        }
        if (first != 0 && second == 0 && s.queen != 0) {
            if (file_of[first] == file_of[s.queen] && no_pawn_on_file(ev, file_of[first])) v += 20;
            else if (on_relative_seventh(first, colour) && on_relative_seventh(s.queen, colour))
                v += 30;
        }
        return v;
    }
};

template <>
struct PieceRules<WindowsRules> {
    // White's bishop in the a7/b8 corner needs both b6 and c7 to be caught;
    // every other pattern is Linux's.
    static int trapped_bishop(const Position& pos, int sq, int colour) {
        if (colour == WHITE && (sq == square_at('a', 7) || sq == square_at('b', 8)))
            return pos.board[square_at('c', 7)] == -PAWN && pos.board[square_at('b', 6)] == -PAWN
                       ? -100
                       : 0;
        return PieceRules<LinuxRules>::trapped_bishop(pos, sq, colour);
    }

    static int middle_game_knight(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, KNIGHT)++;
        if (attacked_by_enemy_pawn(pos, sq, colour)) add_pawn_attack(ev, colour, KNIGHT_WEIGHT);
        else if (const int trapped = trapped_knight(pos, sq, colour)) return trapped;
        record(slots_of(ev, colour).knight, sq);
        return knight_value(ev, sq, colour);
    }

    static int middle_game_bishop(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, BISHOP)++;
        if (attacked_by_enemy_pawn(pos, sq, colour)) add_pawn_attack(ev, colour, BISHOP_WEIGHT);
        else if (const int trapped = trapped_bishop(pos, sq, colour)) return trapped;
        record(slots_of(ev, colour).bishop, sq);
        return bishop_value(ev, sq, colour);
    }

    static int middle_game_rook(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, ROOK)++;
        if (attacked_by_enemy_pawn(pos, sq, colour)) add_pawn_attack(ev, colour, ROOK_WEIGHT);
        else if (rook_trapped(pos, sq, colour)) return weights.trapped_rook;
        return rook_value(ev, sq, colour) + rook_file_terms(pos, ev, sq, colour);
    }

    static int middle_game_queen(const Position& pos, EvalState& ev, int sq, int colour) {
        count_of(ev, colour, QUEEN)++;
        slots_of(ev, colour).queen = sq;
        if (hit_by_pawn(pos, ev, sq, colour, QUEEN_WEIGHT)) return 0;
        int v = queen_value(ev, sq) - 2 * distance[sq][king_square(pos, -colour)];
        // An early queen sortie before castling is a target.
        if (ev.opening_phase && !(colour == WHITE ? pos.castled_white : pos.castled_black) &&
            relative_rank(sq, colour) > 2)
            v -= colour == WHITE ? weights.queen_sortie_white : weights.queen_sortie_black;
        return v;
    }

    // Windows: the same for both colours, more on the enemy king's own file.
    static int endgame_rook_file(const Position& pos, EvalState& ev, int sq, int colour) {
        const int f = file_of[sq];
        if (own_pawn_on_file(ev, f, colour)) return 0;
        int v = f == file_of[king_square(pos, -colour)] ? 15 : 10;
        if (!own_pawn_on_file(ev, f, -colour)) v += 20;
        return v;
    }

    // Windows: worth most when the enemy has no bishop to cover the other
    // colour, in both stages.
    static int bishop_pair(EvalState& ev, int colour, bool) {
        const int enemy_bishops = bishops_of(ev, -colour);
        return enemy_bishops == 0 ? 30 : enemy_bishops == 1 ? 10 : 0;
    }

    // Windows: the side's first and last rook in square order, whatever the
    // man loops made of them, and its queen, in both stages.
    static int rook_pairs(const Position& pos, EvalState& ev, int colour, bool endgame) {
        const SquareSet rooks = men_of(ev, colour).type[ROOK];
        const int first = first_square(rooks);
        const int second = (rooks & (rooks - 1)) != 0 ? last_square(rooks) : 0;
        const int queen = slots_of(ev, colour).queen;
        const bool king_at_home = relative_rank(king_square(pos, -colour), -colour) <= 2;
        if (first == 0) return 0;
        const int partner = second != 0 ? second : queen;
        if (partner == 0) return 0;
        const bool seventh =
            on_relative_seventh(first, colour) && on_relative_seventh(partner, colour);
        const bool same_file = file_of[first] == file_of[partner];
        if (endgame) {
            // Every own pawn may be gone by now; what counts is the seventh rank
            // with the enemy king still shut in behind it.
            if (same_file) return second != 0 ? 30 : 20;
            if (seventh) return king_at_home ? 30 : 10;
            return 0;
        }
        if (own_pawn_on_file(ev, file_of[first], colour)) return 0;
        if (second != 0) return same_file || seventh ? 30 : 0;
        if (same_file) return 20;
        return seventh ? 30 : 0;
    }
};

using Pieces = PieceRules<BuildRules>;

}  // namespace

int trapped_bishop(const Position& pos, int sq, int colour) {
    return Pieces::trapped_bishop(pos, sq, colour);
}
int middle_game_knight(const Position& pos, EvalState& ev, int sq, int colour) {
    return Pieces::middle_game_knight(pos, ev, sq, colour);
}
int middle_game_bishop(const Position& pos, EvalState& ev, int sq, int colour) {
    return Pieces::middle_game_bishop(pos, ev, sq, colour);
}
int middle_game_rook(const Position& pos, EvalState& ev, int sq, int colour) {
    return Pieces::middle_game_rook(pos, ev, sq, colour);
}
int middle_game_queen(const Position& pos, EvalState& ev, int sq, int colour) {
    return Pieces::middle_game_queen(pos, ev, sq, colour);
}

// ---------------------------------------------------------------------------
// Endgame.

int endgame_knight(const Position& pos, EvalState& ev, int sq, int colour) {
    count_of(ev, colour, KNIGHT)++;
    if (hit_by_pawn(pos, ev, sq, colour, KNIGHT_WEIGHT)) return 0;
    record(slots_of(ev, colour).knight, sq);
    return knight_value(ev, sq, colour);
}

int endgame_bishop(const Position& pos, EvalState& ev, int sq, int colour) {
    count_of(ev, colour, BISHOP)++;
    if (colour == WHITE) ev.white_bishop_dark = dark_square[sq];
    else ev.black_bishop_dark = dark_square[sq];
    if (hit_by_pawn(pos, ev, sq, colour, BISHOP_WEIGHT)) return 0;
    record(slots_of(ev, colour).bishop, sq);
    return bishop_value(ev, sq, colour);
}

int endgame_rook(const Position& pos, EvalState& ev, int sq, int colour) {
    count_of(ev, colour, ROOK)++;
    if (hit_by_pawn(pos, ev, sq, colour, ROOK_WEIGHT)) return 0;
    return rook_value(ev, sq, colour) + Pieces::endgame_rook_file(pos, ev, sq, colour);
}

int endgame_queen(const Position& pos, EvalState& ev, int sq, int colour) {
    count_of(ev, colour, QUEEN)++;
    slots_of(ev, colour).queen = sq;
    if (hit_by_pawn(pos, ev, sq, colour, QUEEN_WEIGHT)) return 0;
    return queen_value(ev, sq) - 3 * distance[sq][king_square(pos, -colour)];
}

// ---------------------------------------------------------------------------
// Terms over all pieces of a side.

int pawn_count_adjustments(const Position& pos, EvalState& ev, int colour) {
    const int pawns = pawns_of(pos, colour);
    return knights_of(ev, colour) * knight_pawn_adjust[pawns] +
           rooks_of(ev, colour) * rook_pawn_adjust[pawns];
}

int bishop_pair(EvalState& ev, int colour, bool endgame) {
    if (bishops_of(ev, colour) < 2) return 0;
    return Pieces::bishop_pair(ev, colour, endgame);
}

int rook_pairs(const Position& pos, EvalState& ev, int colour, bool endgame) {
    return Pieces::rook_pairs(pos, ev, colour, endgame);
}

int pawn_attack_penalty(EvalState& ev, int colour) {
    // A single piece hit by a pawn simply moves away (Windows).
    const int excused = weights.attacked_pieces_excused;
    if (excused > 0 &&
        (colour == WHITE ? ev.white_attacked_pieces : ev.black_attacked_pieces) <= excused)
        return 0;
    return 3 * (colour == WHITE ? ev.white_pawn_attacks : ev.black_pawn_attacks);
}
