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

// The margins of the pruning steps, in centipawns, each growing with the
// depth left: razoring (a static score this far below beta is checked by
// quiescence), the static null move (this far above beta is taken as it
// is), late-move pruning (a late quiet move is skipped where alpha stands
// this far above zero) and the deeper reduction of late moves.
static constexpr int RAZOR_MARGIN_BASE = 512, RAZOR_MARGIN_PER_PLY = 16;
static constexpr int STATIC_NULL_MARGIN_BASE = 288, STATIC_NULL_MARGIN_PER_PLY = 32;
static constexpr int LATE_PRUNING_BASE = 256, LATE_PRUNING_PER_PLY = 16;
static constexpr int DEEPER_REDUCTION_PER_PLY = 32;
// Internal deepening away from the first root move: the Linux build where
// beta is not above a bishop's worth, the Windows build where the static
// score reaches beta less this much.
static constexpr int LINUX_DEEPENING_BETA_AT_MOST = 325;
static constexpr int WINDOWS_DEEPENING_EVAL_BELOW_BETA = 256;

// The fifty-move rule: a hundred plies without a capture or a pawn move.
static constexpr int FIFTY_MOVE_PLIES = 100;

// Bound scores are capped when stored so that they never pose as mates.
static constexpr int STORE_CAP = 31744;
static_assert(STORE_CAP < MATE_BOUND);

static inline bool is_mate_score(int s) { return s > MATE_BOUND || s < -MATE_BOUND; }

// repeated() tells whether the position occurred since the last capture
// or pawn move, searching the line and the game alike.
static inline bool repeated(Worker& w) {
    const int32_t lo = static_cast<int32_t>(w.pos.key_lo), hi = static_cast<int32_t>(w.pos.key_hi);
    const int first = std::max(w.pos.game_ply - w.pos.fifty_count, 0);
    for (int i = first; i < w.pos.game_ply; i++)
        if (w.pos.game_history[i].key_lo == lo && w.pos.game_history[i].key_hi == hi) return true;
    return false;
}

// recapture() tells whether the move just made took back a man of the same
// value on the square where the previous move captured.
static inline bool recapture(Worker& w) {
    if (w.pos.game_ply < 2) return false;
    const GameRecord& last = w.pos.game_history[w.pos.game_ply - 1];
    const GameRecord& before = w.pos.game_history[w.pos.game_ply - 2];
    return last.captured > 1 && before.captured > 1 && last.to == before.to &&
           capture_value[last.captured] == capture_value[before.captured];
}

// What the table holds for the node: its move, and a bound usable at this
// depth (bound 0 when there is none), the score counted from the root.
struct TableProbe {
    int from = 0, to = 0;
    int bound = 0, score = 0;
};

// Step 5. The table's entry of the position, mate scores made relative to
// the root again.
static inline TableProbe probe_table(Worker& w, int depth) {
    TableProbe p;
    w.tt_probes++;
    TtData e;
    if (tt_probe(w.pos, e)) {
        w.tt_hits++;
        p.from = e.move_from;
        p.to = e.move_to;
        int s = e.score;
        if (s > MATE_BOUND) s -= w.pos.ply;
        else if (s < -MATE_BOUND) s += w.pos.ply;
        if (e.depth >= depth) {
            p.bound = e.bound;
            p.score = s;
        }
    }
    return p;
}

// Step 6. A stored bound may settle the node (true, with its score in
// result) or narrow the window; an upper bound below beta also says that
// passing will not reach beta.
static inline bool table_settles(const TableProbe& p, int& alpha, int& beta, int& null_allowed,
                                 int& result) {
    if (p.bound == BOUND_EXACT) {
        if (alpha < p.score && p.score < beta) {
            result = p.score;
            return true;
        }
    } else if (p.bound == BOUND_UPPER) {
        if (p.score <= alpha) {
            result = p.score;
            return true;
        }
        if (p.score < beta) {
            beta = p.score;
            null_allowed = 0;
        }
    } else if (p.bound == BOUND_LOWER) {
        if (p.score >= beta) {
            result = p.score;
            return true;
        }
        if (p.score >= alpha) alpha = p.score;
    }
    return false;
}

// Step 8. Full width ends at the depth limit (the Windows build one ply
// short of it), and in the last rows of the per-ply tables, which leave
// no room for a full-width child.
static inline bool full_width_ends(Worker& w) {
    return w.pos.ply >= w.limits.depth_limit - search_tuning.full_width_short_by ||
           w.pos.ply >= MAX_PLY - 1;
}

// Step 11. Near the horizon a static score far below beta is checked by
// quiescence (razoring), and one far above beta is taken as it is (static
// null move). True, with the score in result, when the node is settled.
static inline bool horizon_settles(Worker& w, int alpha, int beta, int depth, bool may_prune,
                                   int eval, int hash_from, int null_allowed, int& result) {
    if (may_prune && hash_from == 0) {
        const int threshold = beta - RAZOR_MARGIN_PER_PLY * depth - RAZOR_MARGIN_BASE;
        if (eval < threshold) {
            const int q = quiesce(w, alpha, beta, depth);
            if (q < threshold) {
                result = q;
                return true;
            }
        }
    }
    if (may_prune && null_allowed) {
        const int margin = STATIC_NULL_MARGIN_PER_PLY * depth + STATIC_NULL_MARGIN_BASE;
        if (eval >= beta + margin) {
            result = eval - margin;
            return true;
        }
    }
    return false;
}

namespace {

// The steps of a node that the two builds take differently.
template <class Rules>
struct NodeRules;

template <>
struct NodeRules<LinuxRules> {
    // The reply to the null move need only show that it cannot reach
    // beta. (A node that tries the null move has no PV window, so alpha is
    // beta - 1 there and the two builds' windows are the same.)
    static int null_reply(Worker& w, int alpha, int beta, int reduced) {
        return -alpha_beta(w, -beta, -alpha, reduced, 0, 2);
    }

    // A null-move cut-off is checked against zugzwang by a search of the
    // position itself where zugzwang is to be feared; this gives that
    // search's score, or beta where the cut-off is taken as it is. Deep
    // cut-offs are verified by a reduced search.
    static int verify_null_cutoff(Worker& w, int alpha, int beta, int depth, int reduced,
                                  const TableProbe&) {
        if (depth <= 6) return beta;
        return alpha_beta(w, alpha, beta, reduced, 0, 2);
    }

    // Step 13. Internal deepening: a shallower search of a node whose
    // table has no move, for a move to try first; true when one was
    // searched (its move is then the first pair of this ply's variation).
    // Under the first root move always; elsewhere where beta is not high.
    static bool deepen(Worker& w, int alpha, int beta, int depth, bool in_check, bool, int) {
        if (w.first_root_move) {
            alpha_beta(w, alpha, beta, depth - 2, 0, 2);
            return true;
        }
        if (!in_check && beta <= LINUX_DEEPENING_BETA_AT_MOST) {
            alpha_beta(w, alpha, beta, depth / 2, 0, 2);
            return true;
        }
        return false;
    }
};

template <>
struct NodeRules<WindowsRules> {
    static int null_reply(Worker& w, int, int beta, int reduced) {
        return -alpha_beta(w, -beta, -beta + 1, reduced, 0, 2);
    }

    // Deep cut-offs with few pieces are verified by a plain search.
    static int verify_null_cutoff(Worker& w, int alpha, int beta, int depth, int,
                                  const TableProbe& table) {
        if (depth < 8 || w.pos.white_pieces >= 4 || w.pos.black_pieces >= 4) return beta;
        w.order.hash_move_from = table.from;
        w.order.hash_move_to = table.to;
        return plain_search(w, alpha, beta, depth - 5);
    }

    // A plain search, under the first root move always, elsewhere only
    // where the position looks good enough to be worth the effort.
    static bool deepen(Worker& w, int alpha, int beta, int depth, bool in_check, bool may_prune,
                       int eval) {
        w.order.hash_move_from = w.order.hash_move_to = 0;
        if (w.first_root_move) {
            plain_search(w, alpha, beta, depth - 2);
            return true;
        }
        if (!in_check) {
            // Where step 10 had no use for an evaluation the test still
            // needs the position's own.
            const int static_eval = may_prune ? eval : evaluate(w.pos, w.eval, alpha, beta);
            if (static_eval >= beta - WINDOWS_DEEPENING_EVAL_BELOW_BETA) {
                plain_search(w, alpha, beta, depth / 2);
                return true;
            }
        }
        return false;
    }
};

using Node = NodeRules<BuildRules>;

}  // namespace

// Step 12. Null move: pass, and if the opponent still cannot reach beta
// with the free move, the position is good enough (true: cut off with
// beta). Otherwise mate_threat tells whether passing loses to a mate.
static inline bool null_move_cuts(Worker& w, int alpha, int beta, int depth,
                                  const TableProbe& table, bool& mate_threat) {
    w.null_tried++;
    NullMoveUndo undo;
    make_null_move(w.pos, undo);
    const int reduced = depth - null_move_reduction(depth, w.pos.white_pieces, w.pos.black_pieces);
    // A reply with depth left probes the table first thing.
    if (reduced > 0) tt_prefetch(w.pos);
    int s = Node::null_reply(w, alpha, beta, reduced);
    unmake_null_move(w.pos, undo);
    if (s >= MATE_BOUND) s = beta;
    if (s < beta) {
        mate_threat = s < -MATE_BOUND;
        return false;
    }
    const int v = Node::verify_null_cutoff(w, alpha, beta, depth, reduced, table);
    if (v >= beta) {
        w.null_cutoffs++;
        return true;
    }
    mate_threat = v < -MATE_BOUND;
    return false;
}

// Step 18. The extension of the move just made: checks, recaptures and,
// with few pieces, a pawn's step to the seventh rank, within twice the
// iteration's depth; taking the last piece leads into a pawn ending,
// which needs seeing to the end.
static inline int extension(Worker& w, bool gives_check, int to, int captured) {
    int e = 0;
    if (gives_check) e = 1;
    else if (w.pos.ply > 2 * w.iter_depth) e = 0;
    else if (recapture(w)) e = 1;
    else if (w.pos.white_pieces + w.pos.black_pieces <= 6 &&
             ((w.pos.board[to] == PAWN && to >= A7) || (w.pos.board[to] == -PAWN && to <= H2)))
        e = 1;
    if (w.pos.white_pieces == 0 && w.pos.black_pieces == 0 && captured > 1) e = 2;
    return e;
}

// Step 20. The search of the move just made: the first with the full
// window, the others with a null window (reduced when late and quiet) and
// again with the full one when they land inside it.
static inline int search_move(Worker& w, int alpha, int beta, int depth, int e, int legal,
                              bool quiet_late, bool gives_check) {
    const int child_depth = depth + e - 1;
    const int hint = gives_check ? 1 : 0;
    if (legal == 1) return -alpha_beta(w, -beta, -alpha, child_depth, 1, hint);
    if (depth > 2 && quiet_late && legal >= 5) {
        const int reduced =
            depth > 4 && legal > 8 && !w.first_root_move && alpha > DEEPER_REDUCTION_PER_PLY * depth
                ? depth - 3
                : depth - 2;
        const int s = -alpha_beta(w, -alpha - 1, -alpha, reduced, 1, hint);
        if (s <= alpha) return s;
    }
    int s = -alpha_beta(w, -alpha - 1, -alpha, child_depth, 1, hint);
    if (alpha < s && s < beta) s = -alpha_beta(w, -beta, -alpha, child_depth, 1, hint);
    return s;
}

// Step 25. The node's result into the table; an exact mate score is
// counted from this position so that it reads right wherever the position
// recurs, and bounds are capped so that they never pose as mates.
static inline void store_result(Worker& w, int best, int alpha0, int beta, int depth, int from,
                                int to) {
    if (best <= alpha0) {
        tt_store(w, BOUND_UPPER, depth, std::max(best, -STORE_CAP), from, to);
    } else if (best < beta) {
        int s = best;
        if (s > MATE_BOUND) s += w.pos.ply;
        else if (s < -MATE_BOUND) s -= w.pos.ply;
        tt_store(w, BOUND_EXACT, depth, s, from, to);
    } else {
        tt_store(w, BOUND_LOWER, depth, std::min(best, STORE_CAP), from, to);
    }
}

int alpha_beta(Worker& w, int alpha, int beta, int depth, int null_allowed, int check_hint) {
    // Step 1. Node entry: the window as it came, and an empty variation;
    // a search already stopped returns at once. Otherwise a node entered
    // while a stop unwinds would go on until its first move came back:
    // its null move, its internal deepening and that move, each again
    // such a node. Under the first root move every node deepens two plies
    // short, and a stopped node stores nothing, so that work grows with
    // the depth: at the depths a mating or mated position reaches within
    // a second it outlasted the clock.
    const bool pv_node = beta - alpha > 1;
    empty_pv_row(w);
    if (stop_search) return beta;
    if (w.pos.ply > w.sel_depth) w.sel_depth = w.pos.ply;

    // Step 2. Mate-distance pruning: no line from here can beat a mate
    // already found nearer the root.
    alpha = std::max(alpha, w.pos.ply - INFINITE_SCORE);
    beta = std::min(beta, MATE_SCORE - w.pos.ply);
    if (alpha >= beta) return alpha;

    // Step 3. In check, unless the caller knows.
    const bool in_check = check_hint == 2 ? side_in_check(w.pos) : check_hint != 0;

    // Step 4. No depth left and not in check: a quiescence node.
    if (depth <= 0 && !in_check) return quiesce(w, alpha, beta, depth);

    // Step 5. Count the node and probe the table.
    w.nodes++;
    count_poll_node(w);
    TableProbe table = probe_table(w, depth);
    w.order.hash_move_from = table.from;
    w.order.hash_move_to = table.to;

    // Step 6. Use of the stored bound.
    int settled;
    if (table_settles(table, alpha, beta, null_allowed, settled)) return settled;

    // Step 7. Poll the clock and input when it is due; a poll that fell
    // due in a node cut off above is made here.
    if (poll_due(w) && poll_says_stop(w)) {
        stop_search = 1;
        return beta;
    }

    // Step 8. The end of full width.
    if (full_width_ends(w)) return quiesce(w, alpha, beta, depth);

    // Step 9. Draws by repetition and by the fifty-move rule.
    if (repeated(w)) return 0;
    if (w.pos.fifty_count >= FIFTY_MOVE_PLIES) return 0;

    // Step 10. Static evaluation for the pruning rules, only where one of
    // them may use it.
    const bool both_have_pieces = w.pos.white_pieces > 0 && w.pos.black_pieces > 0;
    const bool may_prune =
        !in_check && !pv_node && -MATE_BOUND < beta && beta < MATE_BOUND && both_have_pieces;
    const int eval = may_prune ? evaluate(w.pos, w.eval, alpha, beta) : 0;

    // Step 11. Razoring and static null move near the horizon, where only
    // a depth of 3 still tries the null move.
    bool try_null = true;
    if (depth < 4) {
        if (horizon_settles(w, alpha, beta, depth, may_prune, eval, table.from, null_allowed,
                            settled))
            return settled;
        try_null = depth == 3;
    }

    // Step 12. Null move.
    bool mate_threat = false;
    if (try_null && null_allowed && may_prune && eval >= beta &&
        null_move_cuts(w, alpha, beta, depth, table, mate_threat))
        return beta;

    // Step 13. Internal deepening when the table has no move.
    const int deepening_from = w.first_root_move ? search_tuning.deepening_depth_first_move
                                                 : search_tuning.deepening_depth;
    if (depth >= deepening_from && table.from == 0 && table.to == 0) {
        const bool searched = Node::deepen(w, alpha, beta, depth, in_check, may_prune, eval);
        if (searched) {
            table.from = w.order.pv_table[w.pos.ply][0].from;
            table.to = w.order.pv_table[w.pos.ply][0].to;
        }
    }

    // Step 14. Generate the moves, ordered by this node's hash move (the
    // searches above have changed the ordering tables the generator
    // reads).
    w.order.hash_move_from = table.from;
    w.order.hash_move_to = table.to;
    gen_moves(w.pos);
    const int begin = w.pos.list_start[w.pos.ply], end = w.pos.list_start[w.pos.ply + 1];

    const int alpha0 = alpha;
    int best = -INFINITE_SCORE;
    int best_from = 0, best_to = 0;
    int legal = 0;
    int order_score;
    MovePicker picker(w, begin, end);
    for (int i; (i = picker.pick(order_score)) >= 0;) {
        // Step 15. The move picked, with the score it was ordered by.
        const Move& m = w.pos.move_list[i];
        const int from = m.from, to = m.to, captured = m.captured, promotion = m.promotion;
        const bool special = m.castle != 0 || promotion != 0;
        const bool en_passant = m.ep_victim != 0;

        // Step 16. Make it; a move that leaves the king attacked is none.
        // A child with depth left, or in check, probes the table first
        // thing: start loading its slot before the move is made.
        if (depth > 1) tt_prefetch_key(key_after_move(w.pos, i));
        make_move(w.pos, i);
        eval_cache_prefetch(w.pos);
        if (!move_legal(w.pos, in_check)) {
            unmake_move(w.pos);
            continue;
        }
        legal++;

        // Step 17. Whether it gives check, for the extension and the child.
        const bool gives_check = move_gives_check(w.pos);
        if (depth <= 1 && gives_check) tt_prefetch(w.pos);

        // Step 18. Extensions.
        const int e = extension(w, gives_check, to, captured);
        const bool both_still_have_pieces = w.pos.white_pieces > 0 && w.pos.black_pieces > 0;
        const bool quiet_late = e == 0 && !mate_threat && !in_check && both_still_have_pieces &&
                                !special && order_score < w.history_max / 2;

        // Step 19. Late-move pruning: a late quiet move far above the
        // horizon score is skipped.
        if (depth < 15 && quiet_late && !pv_node && !en_passant && legal >= lmr_min_moves[depth] &&
            alpha > LATE_PRUNING_PER_PLY * depth + LATE_PRUNING_BASE) {
            unmake_move(w.pos);
            continue;
        }

        // Step 20. Search of the move.
        const int s = search_move(w, alpha, beta, depth, e, legal, quiet_late, gives_check);

        // Step 21. Take it back; a stopped search has no result to give.
        unmake_move(w.pos);
        if (stop_search) return beta;

        // Step 22. A new best move: history, killers, cut-off or a new
        // principal variation.
        if (s > best) {
            best = s;
            best_from = from;
            best_to = to;
            if (s > alpha) {
                int& h = history_entry(w.order, w.pos.board[from], from, to);
                h += depth / 6;
                if (h > w.history_max) w.history_max = h;
                if (s >= beta) {
                    if (is_mate_score(s)) {
                        w.order.mate_killer[w.pos.ply] = {from, to};
                    } else if (captured == 0 && promotion < QUEEN) {
                        w.order.killer2[w.pos.ply] = w.order.killer1[w.pos.ply];
                        w.order.killer1[w.pos.ply] = {from, to};
                    }
                    tt_store(w, BOUND_LOWER, depth, std::min(s, STORE_CAP), from, to);
                    return s;
                }
                alpha = s;
                set_pv_row(w, from, to);
            }
        }
    }

    // Step 23. A search stopped in the last move has no result either.
    if (stop_search) return beta;

    // Step 24. No legal move: checkmate or stalemate.
    if (legal == 0) return in_check ? w.pos.ply - MATE_SCORE : 0;

    // Step 25. Store the result.
    store_result(w, best, alpha0, beta, depth, best_from, best_to);
    return best;
}
