// The state of the session that the front ends keep: which front end
// speaks, whether the engine replies, and the test-positions run.
#pragma once

struct Worker;  // search/search.h

extern int xboard_mode;  // 1 protocol output, 0 console output
extern int two_player;   // force mode: the engine does not reply
extern int test_mode;    // 1 during the test positions: no board after a move

// set_xboard_mode(), which sets the mode with its report: interface/mode.h.

// start_new_game() is "new" in both loops: the start position with empty
// tables (new_game()), the search limits of a new game and the end of a
// test-positions run.
void start_new_game(Worker& w);

// limits_after_setup() is what a set-up ("setboard", "edit", the console's
// "EDIT") means for the limits in both loops: an accepted one keeps them
// (interfaces send "sd" and the clock before the position), and a refused
// one, which left the initial position, counts as "new" for the limits.
void limits_after_setup(Worker& w, bool accepted);
