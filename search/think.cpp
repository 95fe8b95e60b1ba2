// The search driver: iterative deepening over the root moves and the stop
// rules; then the game flow around it: the chosen move reported and
// played, pondering and the ends of the game.
#include "search/think.h"

#include <cstring>

#include "position/position.h"
#include "search/lines.h"
#include "search/search.h"

int iter_depth;
int32_t search_start_ms;
int32_t search_deadline_ms;
int stop_search;
uint8_t first_root_move;
int history_max;
int sel_depth;
int last_best_score;

int64_t nodes, qnodes;
int64_t order_keys[MOVE_LIST_SIZE];
int64_t tt_probes, tt_hits, tt_stores;
int64_t null_tried, null_cutoffs;

int poll_input = 1;
int poll_countdown = POLL_NODES;
int input_countdown = 1;

// Is the side that is not to move in check? Then the side to move could
// take its king, and no search of the position makes sense. That is the
// test run after every move: whether the side that moved left its king
// attacked.
static bool side_not_to_move_in_check() { return !position_legal(); }

// Moves the root move at index j to the front; the others keep their order.
static void move_to_front(int j) {
    const Move m = move_list[j];
    std::memmove(&move_list[1], &move_list[0], sizeof(Move) * static_cast<size_t>(j));
    move_list[0] = m;
}

// A new best root move goes to the front, the others keep their order,
// so the next iteration searches it first and the old best second.
static void take_new_best_linux(int j) { move_to_front(j); }
// The Windows driver copies the new best move over the old one, which is
// not searched again in this search; the copy left behind is skipped.
static void take_new_best_windows(int j) { move_list[0] = move_list[j]; }

// Whether the root move at j is to be skipped: in the Windows build the
// copy that a new best move left behind, which is neither shown nor
// searched again; in the Linux build none.
static bool skipped_root_move(int j) {
    if (!windows_build || j == 0) return false;
    const Move& m = move_list[j];
    const Move& best = move_list[0];
    return m.from == best.from && m.to == best.to && m.promotion == best.promotion;
}

// Leaves only the root moves the front end allows, in their order; with
// no restriction the list stays as generated.
static void keep_root_choices() {
    if (root_choice_count == 0) return;
    int kept = list_start[0];
    for (int j = list_start[0]; j < list_start[1]; j++) {
        const Move& m = move_list[j];
        for (int k = 0; k < root_choice_count; k++) {
            const Move& c = root_choices[k];
            if (m.from == c.from && m.to == c.to && m.promotion == c.promotion) {
                move_list[kept++] = m;
                break;
            }
        }
    }
    list_start[1] = kept;
}

// The window of an iteration after the first: from a pawn below the last
// best score up to it. The first move is searched again with the window
// open on the side it leaves.
static constexpr int ASPIRATION_BELOW = 100;

// Root principal variation: the root move followed by the reply's row.
static void set_root_pv(int j) { set_pv_row(move_list[j].from, move_list[j].to); }

// The iterative deepening of the ordinary search, one line: the root
// moves of move_list[0..root_end) in list order, the best one at index 0.
// It gives the best score.
static int deepen(int root_end, int legal_moves) {
    // A side without a legal move here is mated: lost also when no
    // iteration runs (a depth limit of 0).
    int best_score = legal_moves == 0 ? -INFINITE_SCORE : 0;
    iter_depth = 1;
    while (iter_depth <= depth_limit) {
        // Step 5.1. No iteration starts after half a budget taken from a
        // clock; the first always runs, so that the move played is a
        // searched one.
        if (iter_depth > 1 && !exact_time &&
            ms_since(search_start_ms, now_ms()) >= time_per_move / 2)
            break;

        // Step 5.2. The window: a score just below the last one.
        int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE;
        if (iter_depth > 1) {
            alpha = best_score - ASPIRATION_BELOW;
            beta = best_score;
        }

        // Step 5.3. The root moves in list order.
        bool finished = false;
        for (int j = 0; j < root_end; j++) {
            if (stop_search) break;
            if (skipped_root_move(j)) continue;
            pv_table[0][0].from = 0;
            search_report->root_move(iter_depth, j);
            if (alpha >= MATE_BOUND) {
                finished = true;
                break;
            }
            make_move(j);
            if (!position_legal()) {
                unmake_move();
                continue;
            }
            first_root_move = j == 0 ? 1 : 0;
            int score = -alpha_beta(-beta, -alpha, iter_depth - 1, 0, 2);
            unmake_move();

            if (j == 0) {
                // The best move so far: out of the window it is searched
                // again with the window open on that side.
                if (score < alpha) {
                    make_move(0);
                    score = -alpha_beta(-score, INFINITE_SCORE, iter_depth - 1, 1, 2);
                    unmake_move();
                } else if (score >= beta) {
                    make_move(0);
                    score = -alpha_beta(-INFINITE_SCORE, -score, iter_depth - 1, 1, 2);
                    unmake_move();
                }
                alpha = score;
                beta = score + 1;
                set_root_pv(0);
                search_report->new_best(iter_depth, score);
                if (score > MATE_BOUND || (iter_depth == 2 && legal_moves == 1)) {
                    finished = true;
                    break;
                }
            } else if (score > alpha) {
                // A later move beat the best one in the null window: its
                // true score decides whether it takes over.
                const int old = alpha;
                alpha = score;
                make_move(j);
                const int fresh = -alpha_beta(-INFINITE_SCORE, -score, iter_depth - 1, 1, 2);
                unmake_move();
                if (fresh > old + 3) {
                    alpha = fresh;
                    beta = fresh + 1;
                    set_root_pv(j);
                    search_report->new_best(iter_depth, fresh);
                    if (windows_build) take_new_best_windows(j);
                    else take_new_best_linux(j);
                } else {
                    beta = INFINITE_SCORE;
                }
            }
        }

        // Step 5.4.
        best_score = alpha;
        search_report->iteration_done(iter_depth, best_score);
        if (finished || stop_search) break;
        iter_depth++;
    }
    return best_score;
}

SearchResult search_position() {
    SearchResult result;

    // A position whose side not to move is in check was set up wrongly.
    if (side_not_to_move_in_check()) {
        result.outcome = SearchOutcome::ILLEGAL_POSITION;
        return result;
    }
    make_room_in_record();

    // Step 1. Fresh ordering tables and the root moves.
    ply = 0;
    std::memset(mate_killer, 0, sizeof mate_killer);
    std::memset(killer1, 0, sizeof killer1);
    std::memset(killer2, 0, sizeof killer2);
    std::memset(history, 0, sizeof history);
    history_max = 0;
    gen_moves();
    keep_root_choices();

    // Step 2. Count the legal root moves.
    int legal_moves = 0;
    for (int j = list_start[0]; j < list_start[1]; j++) {
        make_move(j);
        if (position_legal()) legal_moves++;
        unmake_move();
    }

    // Step 3. Stalemate. Checkmate runs on and scores as mated below.
    if (legal_moves == 0 && !side_in_check()) {
        result.outcome = SearchOutcome::STALEMATE;
        return result;
    }

    // Step 4. Counters, clock and the root list once more.
    nodes = qnodes = 0;
    null_cutoffs = null_tried = 0;
    tt_hits = tt_probes = 0;
    lazy_evals = full_evals = 0;
    stop_search = 0;
    sel_depth = 0;
    reset_poll();
    search_start_ms = now_ms();
    search_deadline_ms = static_cast<int32_t>(static_cast<uint32_t>(search_start_ms) +
                                              static_cast<uint32_t>(time_per_move));
    gen_moves();
    keep_root_choices();
    const int root_end = list_start[1];
    // The move at index 0 is the one played, whatever cuts the search
    // short, so it must be legal from the start.
    for (int j = 0; j < root_end && legal_moves > 0; j++) {
        make_move(j);
        const bool legal = position_legal();
        unmake_move();
        if (legal) {
            move_to_front(j);
            break;
        }
    }

    // Step 5. Iterative deepening: one line, or several for analysis.
    const int best_score = multi_pv > 1 ? rank_root_lines(root_end) : deepen(root_end, legal_moves);
    if (!pondering) last_best_score = best_score;

    result.outcome = SearchOutcome::MOVE_CHOSEN;
    result.move = move_list[0];
    result.score = best_score;
    result.depth = iter_depth;
    return result;
}

// One search of the position on the board and, unless it is the search on
// the opponent's time, the move it chooses, played.
static void search_and_play() {
    const bool ponder = pondering != 0;
    const SearchResult result = search_position();
    switch (result.outcome) {
    case SearchOutcome::ILLEGAL_POSITION: search_report->illegal_position(); return;
    case SearchOutcome::STALEMATE: search_report->stalemate(ponder); return;
    case SearchOutcome::GAME_TOO_LONG: return;
    case SearchOutcome::MOVE_CHOSEN: break;
    }

    // Resignation: the engine is mated.
    if (result.score <= -MATE_SCORE) {
        search_report->resigns(ponder);
        return;
    }

    // The chosen move, and the statistics of a search on the own clock.
    search_report->chosen_move(0, ponder);
    if (!ponder) search_report->statistics();

    // Play the move, then think on the opponent's time if asked.
    if (!ponder) {
        make_move(0);
        if (ponder_enabled == 1) {
            pondering = 1;
            search_and_play();
        }
    }
    search_report->position_after_move();

    // A mate the engine sees for itself.
    if (result.score >= MATE_ANNOUNCE_BOUND)
        search_report->mate_announcement((MATE_NOW_SCORE - result.score) / 2, ponder);
}

void think() {
    // Every call from outside searches for a move to play; only the
    // driver itself starts a search on the opponent's time.
    pondering = 0;
    search_and_play();
}
