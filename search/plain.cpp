// The plain search of the Windows build: every legal move searched once
// with the full window, for internal deepening to find a first move and
// for the null move to be verified.
#include "eval/evaluate.h"
#include "position/position.h"
#include "search/search.h"

int plain_search(Worker& w, int alpha, int beta, int depth) {
    // Step 1. Count the node, start an empty variation and poll when it
    // is due; a search already stopped returns at once (see alpha_beta()).
    empty_pv_row(w);
    if (stop_search) return beta;
    w.nodes++;
    count_poll_node(w);
    if (poll_due(w) && poll_says_stop(w)) {
        stop_search = 1;
        return beta;
    }

    // Step 2. At the depth limit (and in the last rows of the per-ply
    // tables, which leave no room for the moves) the evaluation decides.
    if (w.pos.ply >= w.limits.depth_limit || w.pos.ply >= MAX_PLY - 1)
        return evaluate(w.pos, w.eval, alpha, beta);

    // Step 3. The moves in ordering-score order.
    gen_moves(w.pos);
    const int begin = w.pos.list_start[w.pos.ply], end = w.pos.list_start[w.pos.ply + 1];
    int best = -INFINITE_SCORE;
    int legal = 0;
    int order_score;
    MovePicker picker(w, begin, end);
    for (int i; (i = picker.pick(order_score)) >= 0;) {
        const int from = w.pos.move_list[i].from, to = w.pos.move_list[i].to;
        make_move(w.pos, i);
        if (!position_legal(w.pos)) {
            unmake_move(w.pos);
            continue;
        }
        legal++;
        const int s = -alpha_beta(w, -beta, -alpha, depth - 1, 1, 2);
        unmake_move(w.pos);

        // Step 4. A stopped search has no result to give.
        if (stop_search) return beta;

        // Step 5. A cut-off, or a better move and its variation.
        if (s >= beta) return beta;
        if (s > best) best = s;
        if (s > alpha) {
            alpha = s;
            set_pv_row(w, from, to);
        }
    }

    // Step 6. No legal move: mated or stalemated, as a node scores it.
    if (legal == 0) return side_in_check(w.pos) ? w.pos.ply - MATE_SCORE : 0;
    return best;
}
