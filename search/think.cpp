// The search driver: iterative deepening over the root moves, the stop
// rules, the announcement of the move and its playing, pondering and the
// end-of-game texts.
#include "search/think.h"

#include <cstdio>
#include <cstring>

#include "interface/display.h"
#include "position/position.h"
#include "search/search.h"

int iter_depth;
int32_t search_start_ms;
int32_t search_deadline_ms;
int stop_search;
uint8_t first_root_move;
int history_max;
int last_best_score;

int64_t nodes, qnodes;
int64_t tt_probes, tt_hits, tt_stores;
int64_t null_tried, null_cutoffs;

int poll_input = 1;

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

#if VERDALO_WINDOWS
// Whether root move j repeats the move at index 0, which the Windows
// driver copies a new best move onto.
static bool same_as_best(int j) {
    const Move& m = move_list[j];
    const Move& best = move_list[0];
    return m.from == best.from && m.to == best.to && m.promotion == best.promotion;
}
#endif

// Root principal variation: the root move followed by the reply's row.
static void set_root_pv(int j) { set_pv_row(move_list[j].from, move_list[j].to); }

// The search's figures for the console, after the move is announced: the
// elapsed whole seconds are read once before printing and once more to
// decide whether the clock and the rate are worth showing.
static void print_statistics() {
    const int32_t seconds = ms_since(search_start_ms, thinking_clock()) / 1000;
    std::printf("\n H-Almacenadas = %6lld, H-probadas = %6lld,   H-exito = %6lld\n",
                static_cast<long long>(tt_stores), static_cast<long long>(tt_probes),
                static_cast<long long>(tt_hits));
    std::printf(" nodos = %lld, q-nodos = %lld   total nodos = %lld \n",
                static_cast<long long>(nodes), static_cast<long long>(qnodes),
                static_cast<long long>(nodes + qnodes));
#if VERDALO_WINDOWS
    // The evaluation counts go with the clock, before the null moves.
    const int32_t again = ms_since(search_start_ms, thinking_clock()) / 1000;
    if (again > 1) {
        const int32_t divisor = seconds > 0 ? seconds : again;
        std::printf(" PosP= %ld,PosC= %ld,PosL= %ld\n Crono= %ldseg, Pos/Seg= %lld\n", 0L,
                    static_cast<long>(lazy_evals), static_cast<long>(full_evals),
                    static_cast<long>(seconds), static_cast<long long>((nodes + qnodes) / divisor));
    }
    std::printf(" nulos probados = %lld, nulos exitos = %lld  \n",
                static_cast<long long>(null_tried), static_cast<long long>(null_cutoffs));
#else
    std::printf(" Evaluaciones cortas = %ld,  Evaluaciones completas = %ld\n",
                static_cast<long>(lazy_evals), static_cast<long>(full_evals));
    std::printf(" nulos probados = %lld, nulos exitos = %lld  \n",
                static_cast<long long>(null_tried), static_cast<long long>(null_cutoffs));
    const int32_t again = ms_since(search_start_ms, thinking_clock()) / 1000;
    if (again > 1) {
        // Should the output have stalled between the two readings, the
        // first may still be 0; the rate is then taken over the second.
        const int32_t divisor = seconds > 0 ? seconds : again;
        std::printf(" Crono = %ldseg, Pos/Seg = %lld\n", static_cast<long>(seconds),
                    static_cast<long long>((nodes + qnodes) / divisor));
    }
#endif
}

// One search of the position on the board and, unless it is the search on
// the opponent's time, the move it chooses.
static void search_and_play() {
    const bool protocol_silent = pondering && xboard_mode;

    // A position whose side not to move is in check was set up wrongly.
    if (side_not_to_move_in_check()) {
        std::printf(xboard_mode ? "tellusererror Illegal position\n" : "ERROR, POSICION ILEGAL \n");
        if (xboard_mode) std::fflush(stdout);
        return;
    }
    // The history has room for the longest game plus one search line.
    if (!pondering && game_ply >= MAX_GAME_PLIES) return;

    // Step 1. Fresh ordering tables and the root moves.
    ply = 0;
    std::memset(mate_killer, 0, sizeof mate_killer);
    std::memset(killer1, 0, sizeof killer1);
    std::memset(killer2, 0, sizeof killer2);
    std::memset(history, 0, sizeof history);
    history_max = 0;
    gen_moves();

    // Step 2. Count the legal root moves.
    int legal_moves = 0;
    for (int j = list_start[0]; j < list_start[1]; j++) {
        make_move(j);
        if (position_legal()) legal_moves++;
        unmake_move();
    }

    // Step 3. Stalemate. Checkmate runs on and resigns below.
    if (legal_moves == 0 && !side_in_check()) {
        if (!protocol_silent) {
            std::printf(xboard_mode ? "1/2-1/2 {Stalemate}\n" : "\n TABLAS AHOGADO!!...\n");
            if (xboard_mode) std::fflush(stdout);
        }
        return;
    }

    // Step 4. Counters, clock and the root list once more.
    nodes = qnodes = 0;
    null_cutoffs = null_tried = 0;
    tt_hits = tt_probes = 0;
    lazy_evals = full_evals = 0;
    stop_search = 0;
    search_start_ms = now_ms();
    search_deadline_ms = static_cast<int32_t>(static_cast<uint32_t>(search_start_ms) +
                                              static_cast<uint32_t>(time_per_move));
    gen_moves();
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

    // Step 5. Iterative deepening.
    int best_score = 0;
    iter_depth = 1;
    while (iter_depth <= depth_limit) {
        // Step 5.1. No iteration starts after half the budget.
        if (ms_since(search_start_ms, now_ms()) >= time_per_move / 2) break;

        // Step 5.2. The window: a score just below the last one.
        int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE;
        if (iter_depth > 1) {
            alpha = best_score - 100;
            beta = best_score;
        }

        // Step 5.3. The root moves in list order.
        bool finished = false;
        for (int j = 0; j < root_end; j++) {
            if (stop_search) break;
#if VERDALO_WINDOWS
            // The copy left behind where a new best move came from is
            // neither shown nor searched.
            if (j > 0 && same_as_best(j)) continue;
#endif
            pv_table[0][0].from = 0;
            if (!xboard_mode) {
                std::printf(" Ply (%2d)  Analizando..(%d) ", iter_depth, j + 1);
                print_move(j);
                std::printf(" \r  ");
            }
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
                if (iter_depth >= 5) print_thinking(iter_depth, score);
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
                    if (iter_depth >= 5) print_thinking(iter_depth, fresh);
#if VERDALO_WINDOWS
                    // The new best move takes the place of the old one,
                    // which is not searched again in this search.
                    move_list[0] = move_list[j];
#else
                    move_to_front(j);
#endif
                } else {
                    beta = INFINITE_SCORE;
                }
            }
        }

        // Step 5.4.
        best_score = alpha;
        if (finished || stop_search) break;
        iter_depth++;
    }
    if (!pondering) last_best_score = best_score;

    // Step 6. Resignation: the engine is mated.
    if (best_score <= -MATE_SCORE) {
        if (protocol_silent) return;
        if (xboard_mode) {
            std::printf(side == WHITE ? "0-1 {White resigns}\n" : "1-0 {Black resigns}\n");
            std::fflush(stdout);
        } else {
            std::printf("                           \n ");
            std::printf("\nABANDONO!!\n");
        }
        return;
    }

    // Step 7. Announcement of the move.
    if (xboard_mode && !pondering) {
        print_move(0);
    } else if (!protocol_silent) {
        std::printf("Mi jugada: ");
        print_move(0);
        std::printf("                           \n ");
    }

    // Step 8. Statistics for the console.
    if (!xboard_mode && !pondering) print_statistics();

    // Step 9. Play the move, then think on the opponent's time if asked.
    if (!pondering) {
        make_move(0);
        if (ponder_enabled == 1) {
            pondering = 1;
            search_and_play();
        }
    }

    // Step 10. The position for the console user.
#if VERDALO_WINDOWS
    if (!xboard_mode && test_mode == 0) print_board();
#else
    if (!xboard_mode && test_mode == 0) print_side_banner();
#endif

    // Step 11. Mate announcements.
    if (best_score >= 31970 && !protocol_silent) {
        const int n = (31998 - best_score) / 2;
        if (n > 0) {
            if (!xboard_mode) std::printf("\n MATE en %d  ", n);
        } else if (side == BLACK) {
            std::printf(xboard_mode ? "1-0 {White mates}\n" : "\n blancas ganan JAQUE MATE   ");
        } else {
            std::printf(xboard_mode ? "0-1 {Black mates}\n" : "\n negras ganan JAQUE MATE   ");
        }
        if (xboard_mode) std::fflush(stdout);
    }
}

void think() {
    // Every call from outside searches for a move to play; only the
    // driver itself starts a search on the opponent's time.
    pondering = 0;
    search_and_play();
}
