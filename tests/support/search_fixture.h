// Set-ups shared by the search tests: a position ready for a node search
// or for think(), with nothing on standard input able to stop it.
#pragma once

#include <string>

#include "search/search.h"

// set_up_node_search() loads the position and prepares the search state a
// node reads (no input poll, no stop, a far deadline, iteration depth 10,
// counters at 0, a whole interval to the first poll), as think() would
// before its root moves.
void set_up_node_search(Worker& w, const char* fen);

// set_up_think() loads the position for think() with the given xboard_mode,
// no input poll, no pondering, not in test mode, and the real clock.
void set_up_think(Worker& w, const char* fen, int mode);

// think_output() runs think() and returns what it printed.
std::string think_output(Worker& w);

bool ends_with(const std::string& text, const std::string& tail);
