// The thinking clock and the printers that go by the mode.
#include "interface/output.h"

#include "interface/session.h"
#include "search/search.h"

void print_thinking(const Session& s, Worker& w, int depth, int score) {
    if (s.xboard_mode) print_protocol_thinking(w, depth, score);
    else print_console_thinking(w, depth, score);
}

void print_move(const Session& s, Worker& w, int index) {
    if (s.xboard_mode) print_protocol_move(w, index);
    else print_console_move(w, index);
}
