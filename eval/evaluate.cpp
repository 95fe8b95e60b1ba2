// The evaluation driver: the cache, the choice between the middle-game and
// the endgame stage, the lazy exits, and the order in which the terms are
// added to White's sum W and Black's sum B.
#include "eval/evaluate.h"

#include <cstdint>

#include "eval/cache.h"
#include "eval/terms.h"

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

// Each build's stages of the game.
template <class Rules>
struct StageRules;

template <>
struct StageRules<LinuxRules> {
    static bool middle_game_stage(const Position&, EvalState& ev) {
        return ev.white_piece_material > LINUX_MIDDLE_GAME_PIECES_ABOVE ||
               ev.black_piece_material > LINUX_MIDDLE_GAME_PIECES_ABOVE;
    }

    // The first moves of the game, with hardly anything exchanged.
    static bool opening_phase(const Position& pos) {
        return (pos.game_ply - pos.ply) / 2 <= LINUX_OPENING_MOVES &&
               pos.white_material + pos.black_material > LINUX_OPENING_MATERIAL_ABOVE;
    }
};

template <>
struct StageRules<WindowsRules> {
    static bool middle_game_stage(const Position& pos, EvalState&) {
        return pos.white_material > WINDOWS_MIDDLE_GAME_MATERIAL_ABOVE ||
               pos.black_material > WINDOWS_MIDDLE_GAME_MATERIAL_ABOVE ||
               pos.white_pieces > WINDOWS_MIDDLE_GAME_PIECE_COUNT_ABOVE ||
               pos.black_pieces > WINDOWS_MIDDLE_GAME_PIECE_COUNT_ABOVE;
    }

    // Hardly anything exchanged, however long the game has gone on.
    static bool opening_phase(const Position& pos) {
        return pos.white_material + pos.black_material > WINDOWS_OPENING_MATERIAL_ABOVE;
    }
};

using Stage = StageRules<BuildRules>;

int combine(const Position& pos, int m, int w, int b) {
    return pos.side == WHITE ? m + w - b : m - w + b;
}

int middle_game(const Position& pos, EvalState& ev, int alpha, int beta, int m) {
    // Step 1. Lazy exit.
    if (m < alpha - MIDDLE_GAME_MARGIN || m > beta + MIDDLE_GAME_MARGIN) {
        ev.lazy_evals++;
        return m;
    }
    // Step 2. Opening phase.
    ev.opening_phase = Stage::opening_phase(pos);
    // Step 3. Preparation pass.
    prepare_evaluation(pos, ev);
    ev.full_evals++;
    reset_piece_counts(ev);
    // Step 4. Development in the opening, king shelter afterwards (on
    // Windows from the first move on).
    int w = 0, b = 0;
    if (ev.opening_phase) {
        w = development_score(pos, WHITE);
        b = development_score(pos, BLACK);
    }
    if (weights.shelter_in_opening || !ev.opening_phase) {
        ev.white_shelter = king_shelter(pos, ev, WHITE);
        ev.black_shelter = king_shelter(pos, ev, BLACK);
    }
    // Step 5. The men of each side, the pawns of both first.
    middle_game_pawns(pos, ev, w, b);
    w += middle_game_pieces(pos, ev, WHITE);
    b += middle_game_pieces(pos, ev, BLACK);
    // Step 6. Piece-material imbalance.
    piece_imbalance(ev, w, b, false);
    // Step 7. Outposts.
    w += outposts(pos, ev, WHITE);
    b += outposts(pos, ev, BLACK);
    // Step 8. Pawn-count adjustments, bishop pair, rook pairs.
    w += pawn_count_adjustments(pos, ev, WHITE) + bishop_pair(ev, WHITE, false) +
         rook_pairs(pos, ev, WHITE, false);
    b += pawn_count_adjustments(pos, ev, BLACK) + bishop_pair(ev, BLACK, false) +
         rook_pairs(pos, ev, BLACK, false);
    // Step 9. Trading down.
    trading_down(pos, w, b);
    // Step 10. Pieces attacked by pawns.
    w -= pawn_attack_penalty(ev, WHITE);
    b -= pawn_attack_penalty(ev, BLACK);
    // Step 11. Combination.
    const int score = combine(pos, m, w, b);
    store_eval(pos, score, pos.side);
    return score;
}

int endgame(const Position& pos, EvalState& ev, int alpha, int beta, int m) {
    // Step 1. Lazy exit.
    if (m < alpha - ENDGAME_MARGIN || m > beta + ENDGAME_MARGIN) {
        ev.lazy_evals++;
        return m;
    }
    // Step 2. Nobody can win.
    if (!has_mating_material(pos, ev, WHITE) && !has_mating_material(pos, ev, BLACK)) return 0;
    // Step 3. Special endgames. They find their men in the lists of the
    // preparation pass, which therefore comes first; only the general
    // evaluation counts as a full one.
    prepare_evaluation(pos, ev);
    int special = 0;
    EndingShape shape;
    if (special_endgame(pos, ev, m, special, shape)) return special;
    // Step 4. A full evaluation.
    ev.full_evals++;
    reset_piece_counts(ev);
    // Step 5. The men of each side.
    int w = 0, b = 0;
    w += endgame_men(pos, ev, WHITE);
    b += endgame_men(pos, ev, BLACK);
    // Step 6. Pawnless endings are hard to win.
    if (shape == EndingShape::pawnless) m = pawnless_scaling(pos, m);
    // Step 7. Piece-material imbalance.
    piece_imbalance(ev, w, b, true);
    // Step 8. Runners.
    if (weights.runners) runner_bonus(ev, w, b);
    // Step 9. Outposts.
    w += outposts(pos, ev, WHITE);
    b += outposts(pos, ev, BLACK);
    // Step 10. Opposite-coloured bishops (on Windows also a queen each).
    m = opposite_bishops_scaling(pos, ev, m);
    // Step 11. Pawn-count adjustments, pawn-count terms, bishop pair (on
    // Windows also the rook pairs).
    w += pawn_count_adjustments(pos, ev, WHITE);
    b += pawn_count_adjustments(pos, ev, BLACK);
    pawn_count_terms(pos, shape, w, b);
    w += bishop_pair(ev, WHITE, true);
    b += bishop_pair(ev, BLACK, true);
    if (weights.endgame_rook_pairs) {
        w += rook_pairs(pos, ev, WHITE, true);
        b += rook_pairs(pos, ev, BLACK, true);
    }
    // Step 12. Trading down.
    trading_down(pos, w, b);
    // Step 13. Pieces attacked by pawns.
    w -= pawn_attack_penalty(ev, WHITE);
    b -= pawn_attack_penalty(ev, BLACK);
    // Step 14. Mating material.
    mating_material_adjustment(pos, ev, w, b);
    // Step 15. Combination.
    const int score = combine(pos, m, w, b);
    store_eval(pos, score, pos.side);
    return score;
}

}  // namespace

int middle_game_man(const Position& pos, EvalState& ev, int sq, int colour) {
    switch (pos.board[sq] * colour) {
    case PAWN: return middle_game_pawn(pos, ev, sq, colour);
    case KNIGHT: return middle_game_knight(pos, ev, sq, colour);
    case BISHOP: return middle_game_bishop(pos, ev, sq, colour);
    case ROOK: return middle_game_rook(pos, ev, sq, colour);
    case QUEEN: return middle_game_queen(pos, ev, sq, colour);
    default: return middle_game_king(pos, ev, sq, colour);
    }
}

int endgame_man(const Position& pos, EvalState& ev, int sq, int colour) {
    switch (pos.board[sq] * colour) {
    case PAWN:
        return colour == WHITE ? endgame_white_pawn(pos, ev, sq) : endgame_black_pawn(pos, ev, sq);
    case KNIGHT: return endgame_knight(pos, ev, sq, colour);
    case BISHOP: return endgame_bishop(pos, ev, sq, colour);
    case ROOK: return endgame_rook(pos, ev, sq, colour);
    case QUEEN: return endgame_queen(pos, ev, sq, colour);
    default: return endgame_king(pos, sq, colour);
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

int middle_game_men(const Position& pos, EvalState& ev, int colour) {
    const int v = sum_over(men_of(ev, colour).type[PAWN],
                           [&, colour](int sq) { return middle_game_pawn(pos, ev, sq, colour); });
    return v + middle_game_pieces(pos, ev, colour);
}

// The terms run type by type, in this order: some of them keep counts that
// later ones read.
int middle_game_pieces(const Position& pos, EvalState& ev, int colour) {
    const MenSets& men = men_of(ev, colour);
    int v = sum_over(men.type[KNIGHT],
                     [&, colour](int sq) { return middle_game_knight(pos, ev, sq, colour); });
    v += sum_over(men.type[BISHOP],
                  [&, colour](int sq) { return middle_game_bishop(pos, ev, sq, colour); });
    v += sum_over(men.type[ROOK],
                  [&, colour](int sq) { return middle_game_rook(pos, ev, sq, colour); });
    v += sum_over(men.type[QUEEN],
                  [&, colour](int sq) { return middle_game_queen(pos, ev, sq, colour); });
    v += sum_over(men.type[KING],
                  [&, colour](int sq) { return middle_game_king(pos, ev, sq, colour); });
    return v;
}

int endgame_men(const Position& pos, EvalState& ev, int colour) {
    const MenSets& men = men_of(ev, colour);
    int v = sum_over(men.type[PAWN], [&, colour](int sq) {
        return colour == WHITE ? endgame_white_pawn(pos, ev, sq) : endgame_black_pawn(pos, ev, sq);
    });
    v += sum_over(men.type[KNIGHT],
                  [&, colour](int sq) { return endgame_knight(pos, ev, sq, colour); });
    v += sum_over(men.type[BISHOP],
                  [&, colour](int sq) { return endgame_bishop(pos, ev, sq, colour); });
    v +=
        sum_over(men.type[ROOK], [&, colour](int sq) { return endgame_rook(pos, ev, sq, colour); });
    v += sum_over(men.type[QUEEN],
                  [&, colour](int sq) { return endgame_queen(pos, ev, sq, colour); });
    v += sum_over(men.type[KING], [&, colour](int sq) { return endgame_king(pos, sq, colour); });
    return v;
}

int evaluate(const Position& pos, EvalState& ev, int alpha, int beta) {
    reset_working_state(ev);
    int cached;
    if (cached_eval(pos, cached)) return cached;

    ev.white_piece_material = pos.white_material - piece_value[PAWN] * pos.white_pawns;
    ev.black_piece_material = pos.black_material - piece_value[PAWN] * pos.black_pawns;
    const int m = material_balance(pos);
    return Stage::middle_game_stage(pos, ev) ? middle_game(pos, ev, alpha, beta, m)
                                             : endgame(pos, ev, alpha, beta, m);
}

int evaluate_without_storing(const Position& pos, EvalState& ev) {
    SharedSlot& slot = eval_cache_entry(pos).slot;
    const uint64_t check = slot.check.load(std::memory_order_relaxed);
    const uint64_t data = slot.raw_data();
    const int score = evaluate(pos, ev, -INFINITE_SCORE, INFINITE_SCORE);
    slot.data.store(data, std::memory_order_relaxed);
    slot.check.store(check, std::memory_order_relaxed);
    return score;
}
