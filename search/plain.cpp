// The plain search of the Windows build: every legal move searched once
// with the full window, for internal deepening to find a first move and
// for the null move to be verified.
#include "eval/evaluate.h"
#include "position/position.h"
#include "search/search.h"

int plain_search(int alpha, int beta, int depth) {
    // Step 1. Count the node, start an empty variation and poll when it
    // is due; a search already stopped returns at once (see alpha_beta()).
    empty_pv_row();
    if (stop_search) return beta;
    nodes++;
    count_poll_node();
    if (poll_due() && poll_says_stop()) {
        stop_search = 1;
        return beta;
    }

    // Step 2. At the depth limit (and in the last rows of the per-ply
    // tables, which leave no room for the moves) the evaluation decides.
    if (ply >= depth_limit || ply >= MAX_PLY - 1) return evaluate(alpha, beta);

    // Step 3. The moves in ordering-score order.
    gen_moves();
    const int begin = list_start[ply], end = list_start[ply + 1];
    int best = -INFINITE_SCORE;
    int legal = 0;
    int order_score;
    MovePicker picker(begin, end);
    for (int i; (i = picker.pick(order_score)) >= 0;) {
        const int from = move_list[i].from, to = move_list[i].to;
        make_move(i);
        if (!position_legal()) {
            unmake_move();
            continue;
        }
        legal++;
        const int s = -alpha_beta(-beta, -alpha, depth - 1, 1, 2);
        unmake_move();

        // Step 4. A stopped search has no result to give.
        if (stop_search) return beta;

        // Step 5. A cut-off, or a better move and its variation.
        if (s >= beta) return beta;
        if (s > best) best = s;
        if (s > alpha) {
            alpha = s;
            set_pv_row(from, to);
        }
    }

    // Step 6. No legal move: mated or stalemated, as a node scores it.
    if (legal == 0) return side_in_check() ? ply - MATE_SCORE : 0;
    return best;
}
