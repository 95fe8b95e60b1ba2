// The UCI reports of a search.
#include "interface/ucireport.h"

#include <algorithm>
#include <cstdio>

#include "interface/engine.h"
#include "interface/ucicommand.h"
#include "interface/uciposition.h"
#include "platform/platform.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

// currmove lines come at most this often.
static constexpr int CURRMOVE_INTERVAL_MS = 1000;

void uci_say(const std::string& text) {
    std::printf("info string %s\n", text.c_str());
    std::fflush(stdout);
}

void UciReporter::begin(int lines_asked) {
    go_start_ms_ = last_currmove_ms_ = now_ms();
    lines_asked_ = lines_asked;
    shown_pv_.clear();
    shown_best_from_ = shown_best_to_ = 0;
    last_line_shown_ = -1;
}

// One "info" line of a search result; line is the rank of a line of a
// search of several (shown as "multipv"), 0 for the ordinary search.
void UciReporter::print_info(Worker& w, int depth, int score, const char* bound,
                             const std::vector<FromTo>& pv, int line) {
    const int32_t ms = ms_since(go_start_ms_, now_ms());
    const long long total = searched_nodes(w);
    const long long nps = total * 1000 / (ms > 0 ? ms : 1);
    std::string moves;
    for (const Move& m : engine_line_moves(w, pv, depth))
        moves += (moves.empty() ? "" : " ") + uci_move_text(m);
    const std::string rank = line > 0 ? " multipv " + std::to_string(line) : "";
    std::printf(
        "info depth %d seldepth %d%s score %s%s nodes %lld nps %lld time %d hashfull %d%s%s\n",
        depth, w.sel_depth > depth ? w.sel_depth : depth, rank.c_str(), score_text(score).c_str(),
        bound, total, nps, static_cast<int>(ms), tt_hashfull(), moves.empty() ? "" : " pv ",
        moves.c_str());
    std::fflush(stdout);
}

// Copies the root's variation row as it stands.
void UciReporter::keep_pv(Worker& w) {
    shown_pv_.clear();
    for (int i = 0; i < MAX_PLY && w.order.pv_table[0][i].from != 0; i++)
        shown_pv_.push_back(w.order.pv_table[0][i]);
}

void UciReporter::root_move(Worker& w, int depth, int index) {
    const int32_t now = now_ms();
    if (ms_since(go_start_ms_, now) < CURRMOVE_INTERVAL_MS ||
        ms_since(last_currmove_ms_, now) < CURRMOVE_INTERVAL_MS)
        return;
    // The driver names every root move before it tries it, illegal ones too.
    make_move(w.pos, index);
    const bool legal = position_legal(w.pos);
    unmake_move(w.pos);
    if (!legal) return;
    last_currmove_ms_ = now;
    last_line_shown_ = -1;
    std::printf("info depth %d currmove %s currmovenumber %d\n", depth,
                uci_move_text(w.pos.move_list[index]).c_str(), index + 1);
    std::fflush(stdout);
}

void UciReporter::new_best(Worker& w, int depth, int score) {
    if (!stop_search) {
        keep_pv(w);
        shown_best_from_ = w.order.pv_table[0][0].from;
        shown_best_to_ = w.order.pv_table[0][0].to;
        print_info(w, depth, score, "", shown_pv_);
        return;
    }
    // A search cut short gives the move it was on the lower edge of its
    // window. A new best move has then proved at least that much; the move
    // that stood first, or any move before one was shown, proves nothing.
    const FromTo& first = w.order.pv_table[0][0];
    if (shown_best_from_ == 0 || (first.from == shown_best_from_ && first.to == shown_best_to_))
        return;
    keep_pv(w);
    shown_best_from_ = first.from;
    shown_best_to_ = first.to;
    print_info(w, depth, score, " lowerbound", shown_pv_);
}

void UciReporter::iteration_done(Worker& w, int depth, int score) {
    if (!stop_search) print_info(w, depth, score, "", shown_pv_);
}

static std::vector<FromTo> line_pv(const RootLine& line) {
    std::vector<FromTo> pv;
    for (int i = 0; i < MAX_PLY && line.pv[i].from != 0; i++) pv.push_back(line.pv[i]);
    return pv;
}

// The lines of a search of several, best first; the first is the one
// whose move the engine plays (unless a weaker level chooses another),
// and whose reply it expects. The lines a weaker level ranks beyond those
// the interface asked for are its own business: only the asked ones are
// shown, one line as the ordinary search shows it.
void UciReporter::lines_ranked(Worker& w, int count) {
    const int shown = std::min(count, lines_asked_);
    for (int i = 0; i < shown; i++)
        print_info(w, w.root_lines[i].depth, w.root_lines[i].score, "", line_pv(w.root_lines[i]),
                   lines_asked_ > 1 ? i + 1 : 0);
    shown_pv_ = line_pv(w.root_lines[0]);
    shown_best_from_ = w.root_lines[0].pv[0].from;
    shown_best_to_ = w.root_lines[0].pv[0].to;
    last_line_shown_ = shown - 1;
}

void UciReporter::show_chosen_line(Worker& w, int chosen) {
    const RootLine& line = w.root_lines[chosen];
    shown_pv_ = line_pv(line);
    if (chosen != last_line_shown_)
        print_info(w, line.depth, line.score, "", shown_pv_, lines_asked_ > 1 ? chosen + 1 : 0);
    last_line_shown_ = chosen;
}
