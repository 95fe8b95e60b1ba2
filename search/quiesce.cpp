// The quiescence search: captures only, so that a position is scored only
// once no capture changes the material at once.
#include "eval/evaluate.h"
#include "position/position.h"
#include "search/search.h"
#include "search/tt.h"

// With pieces on both sides, a capture must be able to lift the stand-pat
// score to alpha with this much to spare to be tried.
static constexpr int CAPTURE_FUTILITY_SPARE = 150;

int quiesce(Worker& w, int alpha, int beta, int depth) {
    // Step 1. Count the node and poll the clock and input when it is due;
    // a search already stopped returns at once (see alpha_beta()).
    if (stop_search) return beta;
    w.qnodes++;
    count_poll_node(w);
    if (poll_due(w) && poll_says_stop(w)) {
        stop_search = 1;
        return beta;
    }
    if (w.pos.ply > w.sel_depth) w.sel_depth = w.pos.ply;

    // Step 2. Stand pat: the side to move need not capture.
    const int stand = evaluate(w.pos, w.eval, alpha, beta);
    if (stand >= beta) return stand;

    // Step 3.
    if (stand >= alpha) alpha = stand;

    // Step 4. The last row of the per-ply tables has no room for a child.
    empty_pv_row(w);
    if (w.pos.ply >= MAX_PLY - 1) return alpha;

    // Step 6 (before step 5, so that the generator can leave out what it
    // rules out). With pieces on both sides a capture that cannot lift the
    // stand-pat score to alpha even with 150 to spare is not worth trying.
    const int margin = w.pos.white_pieces >= 2 && w.pos.black_pieces >= 2
                           ? alpha - stand - CAPTURE_FUTILITY_SPARE
                           : 0;

    // Step 5. The captures of men worth more than the margin, and the
    // queen promotions.
    gen_captures_above(w.pos, margin);
    const int begin = w.pos.list_start[w.pos.ply], end = w.pos.list_start[w.pos.ply + 1];

    // Step 7. Captures, best first.
    int order_score;
    MovePicker picker(w, begin, end);
    for (int i; (i = picker.pick(order_score)) >= 0;) {
        const Move& m = w.pos.move_list[i];
        const int from = m.from, to = m.to;
        make_move(w.pos, i);
        // The child evaluates first thing: start loading its cache slot.
        eval_cache_prefetch(w.pos);
        if (!position_legal(w.pos)) {
            unmake_move(w.pos);
            continue;
        }
        const int s = -quiesce(w, -beta, -alpha, depth - 1);
        unmake_move(w.pos);
        if (stop_search) return beta;
        if (s >= beta) return beta;
        if (s > alpha) {
            alpha = s;
            set_pv_row(w, from, to);
        }
    }

    // Step 8.
    return alpha;
}
