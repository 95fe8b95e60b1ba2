// The search driver: iterative deepening over the root moves and the stop
// rules; then the game flow around it: the chosen move reported and
// played, pondering and the ends of the game.
#include "search/think.h"

#include <algorithm>
#include <cstring>

#include "position/position.h"
#include "search/lines.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

bool node_limit_reached(Worker& w) {
    const int64_t own = w.nodes + w.qnodes;
    const int64_t total =
        w.shared->counted_nodes.fetch_add(own - w.nodes_counted, std::memory_order_relaxed) + own -
        w.nodes_counted;
    w.nodes_counted = own;
    if (w.thread_index == 0) {
        // The main thread asks from its second iteration on only.
        w.shared->main_past_first_iteration.store(1, std::memory_order_relaxed);
        return total >= w.limits.nodes;
    }
    if (total < w.limits.nodes) return false;
    // The main thread's first iteration, which nothing stops, is not over
    // yet (threads start one after the other, and a tiny limit is soon
    // spent): the helper waits for it rather than search on past the
    // limit. The main thread's end of the search sets the stop too.
    while (!w.shared->main_past_first_iteration.load(std::memory_order_relaxed) && !stop_search) {
    }
    return true;
}

// Nodes from one poll to the next in a search of `threads` threads under
// a limit of `nodes`: each thread adds its nodes to the count at its
// polls, so the count is behind by up to threads polls' worth; a 128th
// of the limit in all keeps the search within 1 % of it. One thread, or
// no limit, polls as ever (one thread's count is always whole).
static int poll_interval_for(int64_t nodes, int threads) {
    if (nodes <= 0 || threads <= 1) return POLL_NODES;
    const int64_t interval = nodes / (128 * static_cast<int64_t>(threads));
    return static_cast<int>(std::clamp<int64_t>(interval, 16, POLL_NODES));
}

// Is the side that is not to move in check? Then the side to move could
// take its king, and no search of the position makes sense. That is the
// test run after every move: whether the side that moved left its king
// attacked.
static bool side_not_to_move_in_check(Worker& w) { return !position_legal(w.pos); }

// Moves the root move at index j to the front; the others keep their order.
static void move_to_front(Worker& w, int j) {
    const Move m = w.pos.move_list[j];
    std::memmove(&w.pos.move_list[1], &w.pos.move_list[0], sizeof(Move) * static_cast<size_t>(j));
    w.pos.move_list[0] = m;
}

namespace {

// What the two builds' root does differently with a new best move.
template <class Rules>
struct RootRules;

template <>
struct RootRules<LinuxRules> {
    // A new best root move goes to the front, the others keep their
    // order, so the next iteration searches it first and the old best
    // second.
    static void take_new_best(Worker& w, int j) { move_to_front(w, j); }
    // No root move is skipped.
    static bool skipped(Worker&, int) { return false; }
};

template <>
struct RootRules<WindowsRules> {
    // The Windows driver copies the new best move over the old one, which
    // is not searched again in this search; the copy left behind is
    // skipped.
    static void take_new_best(Worker& w, int j) { w.pos.move_list[0] = w.pos.move_list[j]; }
    // Whether the root move at j is that copy, which is neither shown nor
    // searched again.
    static bool skipped(Worker& w, int j) {
        if (j == 0) return false;
        const Move& m = w.pos.move_list[j];
        const Move& best = w.pos.move_list[0];
        return m.from == best.from && m.to == best.to && m.promotion == best.promotion;
    }
};

using Root = RootRules<BuildRules>;

}  // namespace

// Leaves only the root moves the front end allows, in their order; with
// no restriction the list stays as generated.
static void keep_root_choices(Worker& w) {
    if (w.limits.root_choice_count == 0) return;
    int kept = w.pos.list_start[0];
    for (int j = w.pos.list_start[0]; j < w.pos.list_start[1]; j++) {
        const Move& m = w.pos.move_list[j];
        for (int k = 0; k < w.limits.root_choice_count; k++) {
            const Move& c = w.limits.root_choices[k];
            if (m.from == c.from && m.to == c.to && m.promotion == c.promotion) {
                w.pos.move_list[kept++] = m;
                break;
            }
        }
    }
    w.pos.list_start[1] = kept;
}

// The window of an iteration after the first: from a pawn below the last
// best score up to it. The first move is searched again with the window
// open on the side it leaves.
static constexpr int ASPIRATION_BELOW = 100;

// Root principal variation: the root move followed by the reply's row.
static void set_root_pv(Worker& w, int j) {
    set_pv_row(w, w.pos.move_list[j].from, w.pos.move_list[j].to);
}

// A helper passes over some iterations, each helper in a rhythm of its
// own, so that the threads spread over the depths around the main
// thread's instead of all walking the same tree at the same time: helper
// k searches runs of 1, 2 or 3 iterations and passes over as many, from
// an offset of its own.
static bool helper_passes_over(int thread_index, int depth) {
    if (thread_index == 0) return false;
    const int k = thread_index - 1;
    const int run = 1 + (k / 2) % 3;
    const int phase = k % (2 * run);
    return (depth + phase) / run % 2 != 0;
}

// The iterative deepening of the ordinary search, one line: the root
// moves of move_list[0..root_end) in list order, the best one at index 0.
// It gives the best score. Only the main thread reports and watches the
// clock; a helper searches until its last iteration or a stop.
static int deepen(Worker& w, int root_end, int legal_moves) {
    const bool main_thread = w.thread_index == 0;
    const SearchReport& report = main_thread ? *search_report : silent_report;
    // A side without a legal move here is mated: lost also when no
    // iteration runs (a depth limit of 0).
    int best_score = legal_moves == 0 ? -INFINITE_SCORE : 0;
    bool searched_one = false;
    w.iter_depth = 1;
    while (w.iter_depth <= w.limits.depth_limit) {
        if (helper_passes_over(w.thread_index, w.iter_depth)) {
            w.iter_depth++;
            continue;
        }

        // Step 5.1. No iteration starts after half a budget taken from a
        // clock; the first always runs, so that the move played is a
        // searched one.
        if (main_thread && w.iter_depth > 1 && !w.limits.exact_time &&
            ms_since(w.search_start_ms, now_ms()) >= w.limits.time_per_move / 2)
            break;

        // Step 5.2. The window: a score just below the last one.
        int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE;
        if (searched_one) {
            alpha = best_score - ASPIRATION_BELOW;
            beta = best_score;
        }
        searched_one = true;

        // Step 5.3. The root moves in list order.
        bool finished = false;
        for (int j = 0; j < root_end; j++) {
            if (stop_search) break;
            if (Root::skipped(w, j)) continue;
            w.order.pv_table[0][0].from = 0;
            report.root_move(w, w.iter_depth, j);
            if (alpha >= MATE_BOUND) {
                finished = true;
                break;
            }
            make_move(w.pos, j);
            if (!position_legal(w.pos)) {
                unmake_move(w.pos);
                continue;
            }
            w.first_root_move = j == 0 ? 1 : 0;
            int score = -alpha_beta(w, -beta, -alpha, w.iter_depth - 1, 0, 2);
            unmake_move(w.pos);

            if (j == 0) {
                // The best move so far: out of the window it is searched
                // again with the window open on that side.
                if (score < alpha) {
                    make_move(w.pos, 0);
                    score = -alpha_beta(w, -score, INFINITE_SCORE, w.iter_depth - 1, 1, 2);
                    unmake_move(w.pos);
                } else if (score >= beta) {
                    make_move(w.pos, 0);
                    score = -alpha_beta(w, -INFINITE_SCORE, -score, w.iter_depth - 1, 1, 2);
                    unmake_move(w.pos);
                }
                alpha = score;
                beta = score + 1;
                set_root_pv(w, 0);
                report.new_best(w, w.iter_depth, score);
                if (score > MATE_BOUND || (w.iter_depth == 2 && legal_moves == 1)) {
                    finished = true;
                    break;
                }
            } else if (score > alpha) {
                // A later move beat the best one in the null window: its
                // true score decides whether it takes over.
                const int old = alpha;
                alpha = score;
                make_move(w.pos, j);
                const int fresh = -alpha_beta(w, -INFINITE_SCORE, -score, w.iter_depth - 1, 1, 2);
                unmake_move(w.pos);
                if (fresh > old + 3) {
                    alpha = fresh;
                    beta = fresh + 1;
                    set_root_pv(w, j);
                    report.new_best(w, w.iter_depth, fresh);
                    Root::take_new_best(w, j);
                } else {
                    beta = INFINITE_SCORE;
                }
            }
        }

        // Step 5.4.
        best_score = alpha;
        report.iteration_done(w, w.iter_depth, best_score);
        if (finished || stop_search) break;
        w.iter_depth++;
    }
    return best_score;
}

void set_search_deadline(Worker& w) {
    // The helpers' stop comes out of the budget, at most a quarter of it;
    // one thread has no helpers to wait for and keeps all of it.
    const SharedState& shared = *w.shared;
    const int for_the_stop =
        shared.count > 1 ? std::min(shared.stop_wait_ms, w.limits.time_per_move / 4) : 0;
    w.search_deadline_ms =
        static_cast<int32_t>(static_cast<uint32_t>(w.search_start_ms) +
                             static_cast<uint32_t>(w.limits.time_per_move - for_the_stop));
}

// The counters of a search, and the poll's, from zero.
static void reset_counters(Worker& w) {
    w.nodes = w.qnodes = 0;
    w.null_cutoffs = w.null_tried = 0;
    w.tt_hits = w.tt_probes = 0;
    w.eval.lazy_evals = w.eval.full_evals = 0;
    w.sel_depth = 0;
    w.nodes_counted = 0;
    w.poll_interval = poll_interval_for(w.limits.nodes, thread_count());
    reset_poll(w);
}

// A helper thread's search: fresh ordering tables and counters of its own,
// then the main thread's root (from the helper's own place in its moves).
static void helper_search(Worker& h) {
    std::memset(&h.order, 0, sizeof h.order);
    h.history_max = 0;
    reset_counters(h);
    h.pos.ply = 0;
    // A helper searches until the main thread stops it. One that reached
    // the main thread's depth first (helpers pass over iterations) would
    // otherwise leave its core idle; it deepens again from the first
    // iteration, on the table it filled, rather than beyond that depth:
    // results deeper than the main thread's would take slots that its
    // own could then no longer replace.
    for (;;) {
        const int64_t before = h.nodes + h.qnodes;
        deepen(h, h.root_end, h.root_legal_moves);
        if (stop_search || h.nodes + h.qnodes == before) break;
    }
    h.published_nodes.store(h.nodes + h.qnodes, std::memory_order_relaxed);
}

SearchResult search_position(Worker& w) {
    SearchResult result;

    // A position whose side not to move is in check was set up wrongly.
    if (side_not_to_move_in_check(w)) {
        result.outcome = SearchOutcome::ILLEGAL_POSITION;
        return result;
    }
    make_room_in_record(w.pos);

    // Step 1. Fresh ordering tables and the root moves.
    w.pos.ply = 0;
    std::memset(w.order.mate_killer, 0, sizeof w.order.mate_killer);
    std::memset(w.order.killer1, 0, sizeof w.order.killer1);
    std::memset(w.order.killer2, 0, sizeof w.order.killer2);
    std::memset(w.order.history, 0, sizeof w.order.history);
    w.history_max = 0;
    gen_moves(w.pos);
    keep_root_choices(w);

    // Step 2. Count the legal root moves.
    int legal_moves = 0;
    for (int j = w.pos.list_start[0]; j < w.pos.list_start[1]; j++) {
        make_move(w.pos, j);
        if (position_legal(w.pos)) legal_moves++;
        unmake_move(w.pos);
    }

    // Step 3. Stalemate. Checkmate runs on and scores as mated below.
    if (legal_moves == 0 && !side_in_check(w.pos)) {
        result.outcome = SearchOutcome::STALEMATE;
        return result;
    }

    // Step 4. Counters, clock and the root list once more.
    reset_counters(w);
    stop_search = 0;
    w.search_start_ms = now_ms();
    set_search_deadline(w);
    gen_moves(w.pos);
    keep_root_choices(w);
    const int root_end = w.pos.list_start[1];
    // The move at index 0 is the one played, whatever cuts the search
    // short, so it must be legal from the start.
    for (int j = 0; j < root_end && legal_moves > 0; j++) {
        make_move(w.pos, j);
        const bool legal = position_legal(w.pos);
        unmake_move(w.pos);
        if (legal) {
            move_to_front(w, j);
            break;
        }
    }

    // Step 5. Iterative deepening: one line, or several for analysis, with
    // the helper threads (if any) on the same root meanwhile.
    w.root_end = root_end;
    w.root_legal_moves = legal_moves;
    w.input_poll_every = thread_count() > 1 ? 1 : INPUT_POLL_EVERY;
    tt_new_search();
    w.shared->counted_nodes.store(0, std::memory_order_relaxed);
    w.shared->main_past_first_iteration.store(0, std::memory_order_relaxed);
    if (thread_count() > 1) start_helpers(w, helper_search);
    const int best_score =
        w.limits.multi_pv > 1 ? rank_root_lines(w, root_end) : deepen(w, root_end, legal_moves);
    stop_helpers();
    if (!w.limits.pondering) w.last_best_score = best_score;

    result.outcome = SearchOutcome::MOVE_CHOSEN;
    result.move = w.pos.move_list[0];
    result.score = best_score;
    result.depth = w.iter_depth;
    return result;
}

// One search of the position on the board and, unless it is the search on
// the opponent's time, the move it chooses, played.
static void search_and_play(Worker& w) {
    const bool ponder = w.limits.pondering != 0;
    const SearchResult result = search_position(w);
    switch (result.outcome) {
    case SearchOutcome::ILLEGAL_POSITION: search_report->illegal_position(w); return;
    case SearchOutcome::STALEMATE: search_report->stalemate(w, ponder); return;
    case SearchOutcome::GAME_TOO_LONG: return;
    case SearchOutcome::MOVE_CHOSEN: break;
    }

    // Resignation: the engine is mated.
    if (result.score <= -MATE_SCORE) {
        search_report->resigns(w, ponder);
        return;
    }

    // The chosen move, and the statistics of a search on the own clock.
    search_report->chosen_move(w, 0, ponder);
    if (!ponder) search_report->statistics(w);

    // Play the move, then think on the opponent's time if asked.
    if (!ponder) {
        make_move(w.pos, 0);
        if (w.limits.ponder_enabled == 1) {
            w.limits.pondering = 1;
            search_and_play(w);
        }
    }
    search_report->position_after_move(w);

    // A mate the engine sees for itself.
    if (result.score >= MATE_ANNOUNCE_BOUND)
        search_report->mate_announcement(w, (MATE_NOW_SCORE - result.score) / 2, ponder);
}

void think(Worker& w) {
    // Every call from outside searches for a move to play; only the
    // driver itself starts a search on the opponent's time.
    w.limits.pondering = 0;
    search_and_play(w);
}
