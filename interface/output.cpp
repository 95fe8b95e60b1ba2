// The thinking clock and the printers that go by the mode.
#include "interface/output.h"

#include "interface/session.h"

void print_thinking(int depth, int score) {
    if (xboard_mode) print_protocol_thinking(depth, score);
    else print_console_thinking(depth, score);
}

void print_move(int index) {
    if (xboard_mode) print_protocol_move(index);
    else print_console_move(index);
}
