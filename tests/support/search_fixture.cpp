/*
 * Puts a worker into a known state for the search tests: a new game in the shared session, then
 * the FEN loaded over it, then the fields a search reads. Those fields are set last so that the
 * new game's own limits and modes cannot replace them.
 */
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
#include "support/session.h"

void set_up_node_search(Worker& w, const char* fen) {
    start_new_game(test_session(), w);
    load_fen(w, fen);
    w.poll_input = 0;
    w.limits.pondering = 0;
    stop_search = 0;
    w.iter_depth = 10;
    w.first_root_move = 0;
    w.history_max = 0;
    // 1000000 ms is over 16 minutes, so the clock does not end a test's search.
    w.search_deadline_ms = now_ms() + 1000000;
    reset_poll(w);
    w.nodes = w.qnodes = w.tt_probes = w.tt_hits = w.null_tried = w.null_cutoffs = 0;
}

void set_up_think(Worker& w, const char* fen, int mode) {
    start_new_game(test_session(), w);
    load_fen(w, fen);
    set_xboard_mode(test_session(), mode);
    w.poll_input = 0;
    w.limits.pondering = 0;
    w.limits.ponder_enabled = 0;
    test_session().test_mode = 0;
    thinking_clock = now_ms;
}

std::string think_output(Worker& w) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    think(w);
    return ::testing::internal::GetCapturedStdout();
}

bool ends_with(const std::string& text, const std::string& tail) {
    // The sizes are compared first, because the unsigned subtraction would wrap for a tail longer
    // than text.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
