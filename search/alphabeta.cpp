// The full-width node search: fail-soft alpha-beta with the transposition
// table, draws, razoring, null move, internal deepening, extensions,
// late-move pruning and reductions and a principal-variation search.
#include <algorithm>

#include "eval/evaluate.h"
#include "position/position.h"
#include "search/search.h"
#include "search/tt.h"

// How many legal moves a node must have tried, by remaining depth, before
// a late quiet move may be skipped.
static constexpr int lmr_min_moves[15] = {50, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// Values for the recapture test, by type: a knight and a bishop are alike.
static constexpr int capture_value[6] = {0, 100, 300, 300, 500, 900};

// The null move changes the key by this word, so that the position with
// the move passed is stored apart from the same position with the move.
static constexpr uint32_t NULL_MOVE_KEY = 0xCFFBEDBAu;

// Bound scores are capped when stored so that they never pose as mates.
static constexpr int STORE_CAP = 31744;

static inline bool is_mate_score(int s) { return s > MATE_BOUND || s < -MATE_BOUND; }

// repeated() tells whether the position occurred since the last capture
// or pawn move, searching the line and the game alike.
static inline bool repeated() {
    const int32_t lo = static_cast<int32_t>(key_lo), hi = static_cast<int32_t>(key_hi);
    const int first = std::max(game_ply - fifty_count, 0);
    for (int i = first; i < game_ply; i++)
        if (game_history[i].key_lo == lo && game_history[i].key_hi == hi) return true;
    return false;
}

// recapture() tells whether the move just made took back a man of the same
// value on the square where the previous move captured.
static inline bool recapture() {
    if (game_ply < 2) return false;
    const GameRecord& last = game_history[game_ply - 1];
    const GameRecord& before = game_history[game_ply - 2];
    return last.captured > 1 && before.captured > 1 && last.to == before.to &&
           capture_value[last.captured] == capture_value[before.captured];
}

int alpha_beta(int alpha, int beta, int depth, int null_allowed, int check_hint) {
    // Step 1. Node entry.
    const bool pv_node = beta - alpha > 1;
    int best_from = 0, best_to = 0;
    empty_pv_row();

    // Step 2. Mate-distance pruning: no line from here can beat a mate
    // already found nearer the root.
    alpha = std::max(alpha, ply - INFINITE_SCORE);
    beta = std::min(beta, MATE_SCORE - ply);
    if (alpha >= beta) return alpha;

    // Step 3.
    const bool in_check = check_hint == 2 ? side_in_check() : check_hint != 0;

    // Step 4. No depth left and not in check: a quiescence node.
    if (depth <= 0 && !in_check) return quiesce(alpha, beta, depth);

    // Step 5. Count the node and probe the table.
    nodes++;
    tt_probes++;
    int hash_from = 0, hash_to = 0;
    int tt_bound = 0, tt_score = 0;
    if (const TtEntry* e = tt_probe()) {
        tt_hits++;
        hash_from = e->move_from;
        hash_to = e->move_to;
        int s = e->score;
        if (s > MATE_BOUND) s -= ply;
        else if (s < -MATE_BOUND) s += ply;
        if (e->depth >= depth) {
            tt_bound = e->bound;
            tt_score = s;
        }
    }
    hash_move_from = hash_from;
    hash_move_to = hash_to;

    // Step 6. Use of the stored bound.
    if (tt_bound == BOUND_EXACT) {
        if (alpha < tt_score && tt_score < beta) return tt_score;
    } else if (tt_bound == BOUND_UPPER) {
        if (tt_score <= alpha) return tt_score;
        if (tt_score < beta) {
            beta = tt_score;
            null_allowed = 0;
        }
    } else if (tt_bound == BOUND_LOWER) {
        if (tt_score >= beta) return tt_score;
        if (tt_score >= alpha) alpha = tt_score;
    }

    // Step 7. Poll the clock and input every 8192 nodes.
    if ((nodes & 8191) == 0 && poll_says_stop()) {
        stop_search = 1;
        return beta;
    }

    // Step 8. The depth limit, and the last rows of the per-ply tables,
    // which leave no room for a full-width child.
#if VERDALO_WINDOWS
    // The Windows build ends full width one ply short of the limit.
    if (ply >= depth_limit - 1 || ply >= MAX_PLY - 1) return quiesce(alpha, beta, depth);
#else
    if (ply >= depth_limit || ply >= MAX_PLY - 1) return quiesce(alpha, beta, depth);
#endif

    // Step 9. Draws by repetition and by the fifty-move rule.
    if (repeated()) return 0;
    if (fifty_count >= 100) return 0;

    // Step 10. Static evaluation for the pruning rules, only where one of
    // them may use it.
    const bool both_have_pieces = white_pieces > 0 && black_pieces > 0;
    const bool may_prune =
        !in_check && !pv_node && -MATE_BOUND < beta && beta < MATE_BOUND && both_have_pieces;
    const int eval = may_prune ? evaluate(alpha, beta) : 0;

    // Step 11. Razoring and static null-move pruning near the horizon.
    bool try_null = true;
    if (depth < 4) {
        if (may_prune && hash_from == 0) {
            const int threshold = beta - 16 * depth - 512;
            if (eval < threshold) {
                const int q = quiesce(alpha, beta, depth);
                if (q < threshold) return q;
            }
        }
        if (may_prune && null_allowed) {
            const int margin = 32 * depth + 288;
            if (eval >= beta + margin) return eval - margin;
        }
        try_null = depth == 3;
    }

    // Step 12. Null move: pass, and if the opponent still cannot reach
    // beta with the free move, the position is good enough.
    bool mate_threat = false;
    if (try_null && null_allowed && may_prune && eval >= beta) {
        null_tried++;
        const int saved_ep = ep_square, saved_game_ply = game_ply, saved_fifty = fifty_count;
        const uint32_t saved_lo = key_lo, saved_hi = key_hi;
        side = -side;
        fifty_count++;
        ep_square = -1;
        key_lo ^= NULL_MOVE_KEY;
        const int reduced = depth - null_move_reduction(depth, white_pieces, black_pieces);
#if VERDALO_WINDOWS
        // The reply need only show that it cannot reach beta. (A node that
        // tries the null move has no PV window, so alpha is beta - 1 here
        // and both windows are one.)
        int s = -alpha_beta(-beta, -beta + 1, reduced, 0, 2);
#else
        int s = -alpha_beta(-beta, -alpha, reduced, 0, 2);
#endif
        fifty_count = saved_fifty;
        side = -side;
        key_lo = saved_lo;
        key_hi = saved_hi;
        game_ply = saved_game_ply;
        ep_square = saved_ep;
        if (s >= MATE_BOUND) s = beta;
        if (s >= beta) {
#if VERDALO_WINDOWS
            // Deep cut-offs with few pieces, where zugzwang lurks, are
            // verified by a plain search of the position itself.
            if (depth < 8 || white_pieces >= 4 || black_pieces >= 4) {
                null_cutoffs++;
                return beta;
            }
            hash_move_from = hash_from;
            hash_move_to = hash_to;
            const int v = plain_search(alpha, beta, depth - 5);
#else
            // Deep cut-offs are verified by a reduced search of the
            // position itself, against zugzwang.
            if (depth <= 6) {
                null_cutoffs++;
                return beta;
            }
            const int v = alpha_beta(alpha, beta, reduced, 0, 2);
#endif
            if (v >= beta) {
                null_cutoffs++;
                return beta;
            }
            mate_threat = v < -MATE_BOUND;
        } else {
            mate_threat = s < -MATE_BOUND;
        }
    }

    // Step 13. Internal iterative deepening finds a move to try first
    // when the table has none.
#if VERDALO_WINDOWS
    // A plain search, from depth 5 under the first root move; elsewhere
    // only where the position looks good enough to be worth the effort.
    if (depth >= (first_root_move ? 5 : 8) && hash_from == 0 && hash_to == 0) {
        bool searched = false;
        hash_move_from = hash_move_to = 0;
        if (first_root_move) {
            plain_search(alpha, beta, depth - 2);
            searched = true;
        } else if (!in_check) {
            // Where step 10 had no use for an evaluation the test still
            // needs the position's own.
            const int static_eval = may_prune ? eval : evaluate(alpha, beta);
            if (static_eval >= beta - 256) {
                plain_search(alpha, beta, depth / 2);
                searched = true;
            }
        }
#else
    if (depth >= (first_root_move ? 6 : 8) && hash_from == 0 && hash_to == 0) {
        bool searched = false;
        if (first_root_move) {
            alpha_beta(alpha, beta, depth - 2, 0, 2);
            searched = true;
        } else if (!in_check && beta <= 325) {
            alpha_beta(alpha, beta, depth / 2, 0, 2);
            searched = true;
        }
#endif
        if (searched) {
            hash_from = pv_table[ply][0].from;
            hash_to = pv_table[ply][0].to;
        }
    }

    // Step 14. Generate the moves, ordered by this node's hash move (the
    // searches above have changed the globals the generator reads).
    hash_move_from = hash_from;
    hash_move_to = hash_to;
    gen_moves();
    const int begin = list_start[ply], end = list_start[ply + 1];

    const int alpha0 = alpha;
    int best = -INFINITE_SCORE;
    int legal = 0;
    int order_score;
    for (int i; (i = pick_best(begin, end, order_score)) >= 0;) {
        // Step 15. The move picked, with the score it was ordered by.
        const Move& m = move_list[i];
        const int from = m.from, to = m.to, captured = m.captured, promotion = m.promotion;
        const bool special = m.castle != 0 || promotion != 0;
        const bool en_passant = m.ep_victim != 0;

        // Step 16.
        make_move(i);
        if (!position_legal()) {
            unmake_move();
            continue;
        }
        legal++;

        // Step 17.
        const bool gives_check = side_in_check();

        // Step 18. Extensions.
        int e = 0;
        if (gives_check) e = 1;
        else if (ply > 2 * iter_depth) e = 0;
        else if (recapture()) e = 1;
        else if (white_pieces + black_pieces <= 6 &&
                 ((board[to] == PAWN && to > 78) || (board[to] == -PAWN && to < 41)))
            e = 1;
        // Taking the last piece leads into a pawn ending, which needs
        // seeing to the end.
        if (white_pieces == 0 && black_pieces == 0 && captured > 1) e = 2;

        const bool both_still_have_pieces = white_pieces > 0 && black_pieces > 0;
        const bool quiet_late = e == 0 && !mate_threat && !in_check && both_still_have_pieces &&
                                !special && order_score < history_max / 2;

        // Step 19. Late-move pruning: a late quiet move far above the
        // horizon score is skipped.
        if (depth < 15 && quiet_late && !pv_node && !en_passant && legal >= lmr_min_moves[depth] &&
            alpha > 16 * depth + 256) {
            unmake_move();
            continue;
        }

        // Step 20. Search of the move: the first with the full window,
        // the others with a null window, reduced when late and quiet.
        int s;
        const int child_depth = depth + e - 1;
        const int hint = gives_check ? 1 : 0;
        if (legal == 1) {
            s = -alpha_beta(-beta, -alpha, child_depth, 1, hint);
        } else {
            bool done = false;
            if (depth > 2 && quiet_late && legal >= 5) {
                const int reduced = depth > 4 && legal > 8 && !first_root_move && alpha > 32 * depth
                                        ? depth - 3
                                        : depth - 2;
                s = -alpha_beta(-alpha - 1, -alpha, reduced, 1, hint);
                done = s <= alpha;
            }
            if (!done) {
                s = -alpha_beta(-alpha - 1, -alpha, child_depth, 1, hint);
                if (alpha < s && s < beta) s = -alpha_beta(-beta, -alpha, child_depth, 1, hint);
            }
        }

        // Step 21.
        unmake_move();
        if (stop_search) return beta;

        // Step 22. A new best move: history, killers, cut-off or a new
        // principal variation.
        if (s > best) {
            best = s;
            best_from = from;
            best_to = to;
            if (s > alpha) {
                int& h = history[board[from] + 7][from][to];
                h += depth / 6;
                if (h > history_max) history_max = h;
                if (s >= beta) {
                    if (is_mate_score(s)) {
                        mate_killer[ply] = {from, to};
                    } else if (captured == 0 && promotion < QUEEN) {
                        killer2[ply] = killer1[ply];
                        killer1[ply] = {from, to};
                    }
                    tt_store(BOUND_LOWER, depth, std::min(s, STORE_CAP), from, to);
                    return s;
                }
                alpha = s;
                set_pv_row(from, to);
            }
        }
    }

    // Step 23.
    if (stop_search) return beta;

    // Step 24. No legal move: checkmate or stalemate.
    if (legal == 0) return in_check ? ply - MATE_SCORE : 0;

    // Step 25. Store the result; an exact mate score is counted from this
    // position so that it reads right wherever the position recurs.
    if (best <= alpha0) {
        tt_store(BOUND_UPPER, depth, std::max(best, -STORE_CAP), best_from, best_to);
    } else if (best < beta) {
        int s = best;
        if (s > MATE_BOUND) s += ply;
        else if (s < -MATE_BOUND) s -= ply;
        tt_store(BOUND_EXACT, depth, s, best_from, best_to);
    } else {
        tt_store(BOUND_LOWER, depth, std::min(best, STORE_CAP), best_from, best_to);
    }
    return best;
}
