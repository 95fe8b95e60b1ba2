// The UCI reports of a search: its "info" lines (depth, score, nodes,
// time, hashfull and the variation), its currmove lines, the ranked lines
// of a search of several, and the line a weaker level chose; and the
// "info string" lines of everything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "position/ordering.h"

struct Worker;  // search/search.h

// uci_say() writes one "info string" line.
void uci_say(const std::string& text);

class UciReporter {
public:
    // begin() readies the reports of the search that "go" starts now;
    // lines_asked is the lines the interface asked for (MultiPV): a
    // level's own lines beyond them are not shown.
    void begin(int lines_asked);

    // The search's reports (search/report.h).
    void root_move(Worker& w, int depth, int index);
    void new_best(Worker& w, int depth, int score);
    void iteration_done(Worker& w, int depth, int score);
    void lines_ranked(Worker& w, int count);

    // show_chosen_line() is a level's choice of root_lines[chosen]: shown
    // once more when the last info line was another, so that the last one
    // is the line of the move played, under its rank with several lines
    // asked for, as the search's line with one.
    void show_chosen_line(Worker& w, int chosen);

    // shown_pv() is the variation of the last line shown, which gives the
    // reply the engine expects.
    const std::vector<FromTo>& shown_pv() const { return shown_pv_; }

private:
    void print_info(Worker& w, int depth, int score, const char* bound,
                    const std::vector<FromTo>& pv, int line = 0);
    void keep_pv(Worker& w);

    int32_t go_start_ms_ = 0;       // when "go" came
    int32_t last_currmove_ms_ = 0;  // when the last currmove line went
    int lines_asked_ = 1;
    std::vector<FromTo> shown_pv_;  // the variation of the last line shown
    int shown_best_from_ = 0, shown_best_to_ = 0;
    // The index in root_lines of the line that the last info line showed;
    // -1 when that was no ranked line.
    int last_line_shown_ = -1;
};
