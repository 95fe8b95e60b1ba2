#include "support/search_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "interface/mode.h"
#include "interface/output.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "platform/platform.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/think.h"

void set_up_node_search(const char* fen) {
    start_new_game();
    load_fen(fen);
    poll_input = 0;
    pondering = 0;
    stop_search = 0;
    iter_depth = 10;
    first_root_move = 0;
    history_max = 0;
    search_deadline_ms = now_ms() + 1000000;
    reset_poll();
    nodes = qnodes = tt_probes = tt_hits = null_tried = null_cutoffs = 0;
}

void set_up_think(const char* fen, int mode) {
    start_new_game();
    load_fen(fen);
    set_xboard_mode(mode);
    poll_input = 0;
    pondering = 0;
    ponder_enabled = 0;
    test_mode = 0;
    thinking_clock = now_ms;
}

std::string think_output() {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    think();
    return ::testing::internal::GetCapturedStdout();
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
