// The search of several lines: the best few root moves, ranked, each with
// its own score and principal variation, for analysis ("MultiPV").
#pragma once

struct Worker;  // search/search.h

#include "search/rootline.h"

// rank_root_lines() is the iterative deepening of a search of multi_pv
// lines over the legal root moves in move_list[0..root_end), within the
// limits of search_position(), which calls it. In each iteration line 1
// is the best of all the moves, line 2 the best of the others, and so on,
// each searched with a full window; the move of line k goes to index
// k - 1, so that move_list[0] is always the best found. It gives line 1's
// score, -INFINITE_SCORE when there is no legal move.
int rank_root_lines(Worker& w, int root_end);
