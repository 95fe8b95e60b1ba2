// The quiescence search: captures only, so that a position is scored only
// once no capture changes the material at once.
#include "eval/evaluate.h"
#include "position/position.h"
#include "search/search.h"
#include "search/tt.h"

int quiesce(int alpha, int beta, int depth) {
    // Step 1. Count the node and poll the clock and input when it is due;
    // a search already stopped returns at once (see alpha_beta()).
    if (stop_search) return beta;
    qnodes++;
    count_poll_node();
    if (poll_due() && poll_says_stop()) {
        stop_search = 1;
        return beta;
    }
    if (ply > sel_depth) sel_depth = ply;

    // Step 2. Stand pat: the side to move need not capture.
    const int stand = evaluate(alpha, beta);
    if (stand >= beta) return stand;

    // Step 3.
    if (stand >= alpha) alpha = stand;

    // Step 4. The last row of the per-ply tables has no room for a child.
    empty_pv_row();
    if (ply >= MAX_PLY - 1) return alpha;

    // Step 6 (before step 5, so that the generator can leave out what it
    // rules out). With pieces on both sides a capture that cannot lift the
    // stand-pat score to alpha even with 150 to spare is not worth trying.
    const int margin = white_pieces >= 2 && black_pieces >= 2 ? alpha - stand - 150 : 0;

    // Step 5. The captures of men worth more than the margin, and the
    // queen promotions.
    gen_captures_above(margin);
    const int begin = list_start[ply], end = list_start[ply + 1];

    // Step 7. Captures, best first.
    int order_score;
    MovePicker picker(begin, end);
    for (int i; (i = picker.pick(order_score)) >= 0;) {
        const Move& m = move_list[i];
        const int from = m.from, to = m.to;
        make_move(i);
        // The child evaluates first thing: start loading its cache slot.
        eval_cache_prefetch();
        if (!position_legal()) {
            unmake_move();
            continue;
        }
        const int s = -quiesce(-beta, -alpha, depth - 1);
        unmake_move();
        if (stop_search) return beta;
        if (s >= beta) return beta;
        if (s > alpha) {
            alpha = s;
            set_pv_row(from, to);
        }
    }

    // Step 8.
    return alpha;
}
