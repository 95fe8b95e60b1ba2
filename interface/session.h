// The state of the session that the console and XBoard front ends keep:
// which front end speaks, whether the engine replies, and the
// test-positions run. main() owns the one Session and hands it by
// reference to the loops; the console's report reaches it through its
// owner pointer (search/report.h), as the UCI front end's reaches its own.
#pragma once

#include "interface/tuning.h"
#include "search/report.h"

struct Worker;  // search/search.h

struct Session {
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int xboard_mode = interface_tuning.starts_in_protocol_mode;  // 1 protocol output, 0 console
    int two_player = 0;  // force mode: the engine does not reply
    int test_mode = 0;   // 1 during the test positions: no board after a move
    // The console's report (interface/output.h) with this session as its
    // owner, which its hooks read the flags of; set_xboard_mode() fills it.
    SearchReport console_report = silent_report;
};

// session_of_report() is the session behind the active report, for the
// console report's hooks.
const Session& session_of_report();

// set_xboard_mode(), which sets the mode with its report: interface/mode.h.

// start_new_game() is "new" in both loops: the start position with empty
// tables (engine_new_game()), the search limits of a new game and the end of a
// test-positions run.
void start_new_game(Session& s, Worker& w);

// limits_after_setup() is what a set-up ("setboard", "edit", the console's
// "EDIT") means for the limits in both loops: an accepted one keeps them
// (interfaces send "sd" and the clock before the position), and a refused
// one, which left the initial position, counts as "new" for the limits.
void limits_after_setup(Session& s, Worker& w, bool accepted);
