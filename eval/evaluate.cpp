// The evaluation driver: the cache, the choice between the middle-game and
// the endgame stage, the lazy exits, and the order in which the terms are
// added to White's sum W and Black's sum B.
#include "eval/evaluate.h"

#include <cstdint>

#include "eval/cache.h"
#include "eval/terms.h"

int lazy_evals;
int full_evals;

namespace {

// The lazy margins: how far the material balance may lie outside the
// window before the positional terms could no longer bring it back.
constexpr int MIDDLE_GAME_MARGIN = 150;
constexpr int ENDGAME_MARGIN = 315;

// The stage thresholds. Linux: more pieces than a queen and a bishop
// (990 + 325) for either side is a middle game. Windows: more than a
// queen, a rook and a few pawns, or four pieces.
constexpr int LINUX_MIDDLE_GAME_PIECES_ABOVE = 1315;
constexpr int WINDOWS_MIDDLE_GAME_MATERIAL_ABOVE = 1620;
constexpr int WINDOWS_MIDDLE_GAME_PIECE_COUNT_ABOVE = 3;
// The opening: hardly anything exchanged (the start has 8180 in the Linux
// build, 8090 in the Windows build) and, in the Linux build, no more than
// this many moves of the game played.
constexpr int LINUX_OPENING_MATERIAL_ABOVE = 7930;
constexpr int LINUX_OPENING_MOVES = 17;
constexpr int WINDOWS_OPENING_MATERIAL_ABOVE = 7860;

bool linux_middle_game_stage() {
    return white_piece_material > LINUX_MIDDLE_GAME_PIECES_ABOVE ||
           black_piece_material > LINUX_MIDDLE_GAME_PIECES_ABOVE;
}
bool windows_middle_game_stage() {
    return white_material > WINDOWS_MIDDLE_GAME_MATERIAL_ABOVE ||
           black_material > WINDOWS_MIDDLE_GAME_MATERIAL_ABOVE ||
           white_pieces > WINDOWS_MIDDLE_GAME_PIECE_COUNT_ABOVE ||
           black_pieces > WINDOWS_MIDDLE_GAME_PIECE_COUNT_ABOVE;
}
bool middle_game_stage() {
    return windows_build ? windows_middle_game_stage() : linux_middle_game_stage();
}

// The first moves of the game, with hardly anything exchanged.
bool linux_opening_phase() {
    return (game_ply - ply) / 2 <= LINUX_OPENING_MOVES &&
           white_material + black_material > LINUX_OPENING_MATERIAL_ABOVE;
}
// Hardly anything exchanged, however long the game has gone on.
bool windows_opening_phase() {
    return white_material + black_material > WINDOWS_OPENING_MATERIAL_ABOVE;
}
bool in_opening_phase() { return windows_build ? windows_opening_phase() : linux_opening_phase(); }

int combine(int m, int w, int b) { return side == WHITE ? m + w - b : m - w + b; }

int middle_game(int alpha, int beta, int m) {
    // Step 1. Lazy exit.
    if (m < alpha - MIDDLE_GAME_MARGIN || m > beta + MIDDLE_GAME_MARGIN) {
        lazy_evals++;
        return m;
    }
    // Step 2. Opening phase.
    opening_phase = in_opening_phase();
    // Step 3. Preparation pass.
    prepare_evaluation();
    full_evals++;
    reset_piece_counts();
    // Step 4. Development in the opening, king shelter afterwards (on
    // Windows from the first move on).
    int w = 0, b = 0;
    if (opening_phase) {
        w = development_score(WHITE);
        b = development_score(BLACK);
    }
    if (weights.shelter_in_opening || !opening_phase) {
        white_shelter = king_shelter(WHITE);
        black_shelter = king_shelter(BLACK);
    }
    // Step 5. The men of each side, the pawns of both first.
    middle_game_pawns(w, b);
    w += middle_game_pieces(WHITE);
    b += middle_game_pieces(BLACK);
    // Step 6. Piece-material imbalance.
    piece_imbalance(w, b, false);
    // Step 7. Outposts.
    w += outposts(WHITE);
    b += outposts(BLACK);
    // Step 8. Pawn-count adjustments, bishop pair, rook pairs.
    w += pawn_count_adjustments(WHITE) + bishop_pair(WHITE, false) + rook_pairs(WHITE, false);
    b += pawn_count_adjustments(BLACK) + bishop_pair(BLACK, false) + rook_pairs(BLACK, false);
    // Step 9. Trading down.
    trading_down(w, b);
    // Step 10. Pieces attacked by pawns.
    w -= pawn_attack_penalty(WHITE);
    b -= pawn_attack_penalty(BLACK);
    // Step 11. Combination.
    const int score = combine(m, w, b);
    store_eval(score, side);
    return score;
}

int endgame(int alpha, int beta, int m) {
    // Step 1. Lazy exit.
    if (m < alpha - ENDGAME_MARGIN || m > beta + ENDGAME_MARGIN) {
        lazy_evals++;
        return m;
    }
    // Step 2. Nobody can win.
    if (!has_mating_material(WHITE) && !has_mating_material(BLACK)) return 0;
    // Step 3. Special endgames. They find their men in the lists of the
    // preparation pass, which therefore comes first; only the general
    // evaluation counts as a full one.
    prepare_evaluation();
    int special = 0;
    EndingShape shape;
    if (special_endgame(m, special, shape)) return special;
    // Step 4. A full evaluation.
    full_evals++;
    reset_piece_counts();
    // Step 5. The men of each side.
    int w = 0, b = 0;
    w += endgame_men(WHITE);
    b += endgame_men(BLACK);
    // Step 6. Pawnless endings are hard to win.
    if (shape == EndingShape::pawnless) m = pawnless_scaling(m);
    // Step 7. Piece-material imbalance.
    piece_imbalance(w, b, true);
    // Step 8. Runners.
    if (weights.runners) runner_bonus(w, b);
    // Step 9. Outposts.
    w += outposts(WHITE);
    b += outposts(BLACK);
    // Step 10. Opposite-coloured bishops (on Windows also a queen each).
    m = opposite_bishops_scaling(m);
    // Step 11. Pawn-count adjustments, pawn-count terms, bishop pair (on
    // Windows also the rook pairs).
    w += pawn_count_adjustments(WHITE);
    b += pawn_count_adjustments(BLACK);
    pawn_count_terms(shape, w, b);
    w += bishop_pair(WHITE, true);
    b += bishop_pair(BLACK, true);
    if (weights.endgame_rook_pairs) {
        w += rook_pairs(WHITE, true);
        b += rook_pairs(BLACK, true);
    }
    // Step 12. Trading down.
    trading_down(w, b);
    // Step 13. Pieces attacked by pawns.
    w -= pawn_attack_penalty(WHITE);
    b -= pawn_attack_penalty(BLACK);
    // Step 14. Mating material.
    mating_material_adjustment(w, b);
    // Step 15. Combination.
    const int score = combine(m, w, b);
    store_eval(score, side);
    return score;
}

}  // namespace

int middle_game_man(int sq, int colour) {
    switch (board[sq] * colour) {
    case PAWN: return middle_game_pawn(sq, colour);
    case KNIGHT: return middle_game_knight(sq, colour);
    case BISHOP: return middle_game_bishop(sq, colour);
    case ROOK: return middle_game_rook(sq, colour);
    case QUEEN: return middle_game_queen(sq, colour);
    default: return middle_game_king(sq, colour);
    }
}

int endgame_man(int sq, int colour) {
    switch (board[sq] * colour) {
    case PAWN: return colour == WHITE ? endgame_white_pawn(sq) : endgame_black_pawn(sq);
    case KNIGHT: return endgame_knight(sq, colour);
    case BISHOP: return endgame_bishop(sq, colour);
    case ROOK: return endgame_rook(sq, colour);
    case QUEEN: return endgame_queen(sq, colour);
    default: return endgame_king(sq, colour);
    }
}

// sum_over() adds a term over the men of a set, from its lowest bit up,
// which is square order.
template <typename Term>
static inline int sum_over(SquareSet men, Term term) {
    int v = 0;
    for (; men != 0; men &= men - 1) v += term(first_square(men));
    return v;
}

int middle_game_men(int colour) {
    const int v = sum_over(men_of(colour).type[PAWN],
                           [colour](int sq) { return middle_game_pawn(sq, colour); });
    return v + middle_game_pieces(colour);
}

// The terms run type by type, in this order: some of them keep counts that
// later ones read.
int middle_game_pieces(int colour) {
    const MenSets& men = men_of(colour);
    int v = sum_over(men.type[KNIGHT], [colour](int sq) { return middle_game_knight(sq, colour); });
    v += sum_over(men.type[BISHOP], [colour](int sq) { return middle_game_bishop(sq, colour); });
    v += sum_over(men.type[ROOK], [colour](int sq) { return middle_game_rook(sq, colour); });
    v += sum_over(men.type[QUEEN], [colour](int sq) { return middle_game_queen(sq, colour); });
    v += sum_over(men.type[KING], [colour](int sq) { return middle_game_king(sq, colour); });
    return v;
}

int endgame_men(int colour) {
    const MenSets& men = men_of(colour);
    int v = sum_over(men.type[PAWN], [colour](int sq) {
        return colour == WHITE ? endgame_white_pawn(sq) : endgame_black_pawn(sq);
    });
    v += sum_over(men.type[KNIGHT], [colour](int sq) { return endgame_knight(sq, colour); });
    v += sum_over(men.type[BISHOP], [colour](int sq) { return endgame_bishop(sq, colour); });
    v += sum_over(men.type[ROOK], [colour](int sq) { return endgame_rook(sq, colour); });
    v += sum_over(men.type[QUEEN], [colour](int sq) { return endgame_queen(sq, colour); });
    v += sum_over(men.type[KING], [colour](int sq) { return endgame_king(sq, colour); });
    return v;
}

int evaluate(int alpha, int beta) {
    reset_working_state();
    int cached;
    if (cached_eval(cached)) return cached;

    white_piece_material = white_material - piece_value[PAWN] * white_pawns;
    black_piece_material = black_material - piece_value[PAWN] * black_pawns;
    const int m = material_balance();
    return middle_game_stage() ? middle_game(alpha, beta, m) : endgame(alpha, beta, m);
}

int evaluate_without_storing() {
    EvalCacheEntry& slot = eval_cache_entry();
    const EvalCacheEntry kept = slot;
    const int score = evaluate(-INFINITE_SCORE, INFINITE_SCORE);
    slot = kept;
    return score;
}
