// The protocol's side of the search: thinking lines, the move and the
// results in the interface's form, and the report that installs them.
// Nothing is said of a search on the opponent's time but its thinking.
#include <cstdio>

#include "interface/output.h"
#include "interface/thinkingclock.h"
#include "position/notation.h"
#include "position/ordering.h"
#include "search/limits.h"
#include "search/search.h"

// The protocol's promotion letters by type.
static constexpr char protocol_letters[] = " pnbrqk";

void print_protocol_thinking(Worker& w, int depth, int score) {
    if (stop_search) {
        std::printf("\n");
        std::fflush(stdout);
        return;
    }
    const int64_t total = w.nodes + w.qnodes;
    const int32_t centis = ms_since(w.search_start_ms, thinking_clock()) / 10;
    std::printf("%d %d %d %lld    ", depth, score, centis, static_cast<long long>(total));
    char from[3], to[3];
    for (int i = 0; i < 12 && w.order.pv_table[0][i].from != 0; i++)
        std::printf("%s-%s ", square_to_text(w.order.pv_table[0][i].from, from),
                    square_to_text(w.order.pv_table[0][i].to, to));
    std::printf("\n");
    std::fflush(stdout);
}

void print_protocol_move(Worker& w, int index) {
    const Move& m = w.pos.move_list[index];
    char from[3], to[3];
    std::printf("move %s%s", square_to_text(m.from, from), square_to_text(m.to, to));
    if (m.promotion != 0) std::printf("%c", protocol_letters[m.promotion]);
    std::printf("  \n");
    std::fflush(stdout);
}

static void root_move(Worker&, int, int) {}

// The interface shows the lines from depth 5 on, and takes every line for
// the engine's own evaluation: a search on the opponent's time scores the
// opponent's moves, so its lines carry the score from the engine's side.
static void new_best(Worker& w, int depth, int score) {
    if (depth >= 5) print_protocol_thinking(w, depth, w.limits.pondering ? -score : score);
}

static void iteration_done(Worker&, int, int) {}

// Any command stops the search; the loop reads it after the move.
static bool command_waiting(Worker&) { return protocol_input_waiting() != 0; }

static void said(const char* text) {
    std::printf("%s", text);
    std::fflush(stdout);
}

static void illegal_position(Worker&) { said("tellusererror Illegal position\n"); }

static void stalemate(Worker&, bool ponder) {
    if (!ponder) said("1/2-1/2 {Stalemate}\n");
}

static void resigns(Worker& w, bool ponder) {
    if (!ponder) said(w.pos.side == WHITE ? "0-1 {White resigns}\n" : "1-0 {Black resigns}\n");
}

static void chosen_move(Worker& w, int index, bool ponder) {
    if (!ponder) print_protocol_move(w, index);
}

static void no_statistics(Worker&) {}

static void position_after_move(Worker&) {}

// Only the mate itself is a result the interface is told.
static void mate_announcement(Worker& w, int moves, bool ponder) {
    if (ponder) return;
    if (moves <= 0)
        std::printf(w.pos.side == BLACK ? "1-0 {White mates}\n" : "0-1 {Black mates}\n");
    std::fflush(stdout);
}

const SearchReport xboard_report = {
    root_move, new_best,    iteration_done, command_waiting,     illegal_position,  stalemate,
    resigns,   chosen_move, no_statistics,  position_after_move, mate_announcement,
};
