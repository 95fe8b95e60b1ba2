// The limits of the next search, which the active front end sets in its
// worker before it starts one. The search only reads them, except that a search on the
// opponent's time is started by think() itself (pondering), and that the
// front end's input hook may change them while a search runs (see
// search/report.h).
#pragma once

#include <cstdint>

#include "position/state.h"

// The budget and depth that a new game starts with: the depth limit is
// as deep as the per-ply tables reach.
inline constexpr int DEFAULT_TIME_PER_MOVE_MS = 40000;
inline constexpr int DEFAULT_DEPTH_LIMIT = MAX_PLY;
// The longest budget of a search (2 to the 25th milliseconds, over nine
// hours), which stands for "no time limit": a depth alone ends the search.
// Every budget is held below it, so that no clock figure can overflow.
inline constexpr int NO_TIME_LIMIT_MS = 33554432;

inline constexpr int MAX_ROOT_CHOICES = 256;
inline constexpr int MAX_MULTI_PV = MAX_ROOT_CHOICES;

// Held by the worker that searches (search/search.h), set by its front end.
struct SearchLimits {
    int time_per_move = DEFAULT_TIME_PER_MOVE_MS;  // budget of one search, in milliseconds
    int depth_limit = DEFAULT_DEPTH_LIMIT;  // deepest iteration, and the ply where full width ends
    // pondering is 1 while the search runs on the opponent's time: the
    // deadline is not watched then, only the front end's input hook ends
    // it.
    uint8_t pondering = 0;
    // ponder_enabled: think() goes on to search on the opponent's time
    // after playing its move.
    uint8_t ponder_enabled = 0;
    // The root moves the next search may choose among ("go searchmoves"):
    // while root_choice_count is above 0 only the generated root moves that
    // equal one of root_choices in from, to and promotion are searched, in
    // the generator's order. The front end names legal moves only.
    Move root_choices[MAX_ROOT_CHOICES] = {};
    int root_choice_count = 0;
    // exact_time is 1 when time_per_move is a fixed time that the front end
    // was given for this one move ("go movetime"): iterations go on until
    // the deadline, instead of none starting after half the budget, a rule
    // for budgets carved out of a game's clock.
    uint8_t exact_time = 0;
    // multi_pv: how many of the best root moves the search ranks, each
    // with its own score and line (see search/lines.h); 1 is the ordinary
    // search.
    int multi_pv = 1;
    // nodes: the search stops once its threads together have searched
    // this many nodes, from the second iteration on; 0 for no limit.
    int64_t nodes = 0;
    // mate_moves: the interface looks for a mate in this many moves; a
    // search of several lines ends once its first line is one. (The
    // ordinary search ends at the first mate it proves in any case.) 0
    // for none.
    int mate_moves = 0;
};

// reset_search_limits(w.limits) gives the limits of a new game: the default budget
// and depth, no pondering after the move, one line, a budget from a clock.
// new_game() leaves the limits alone; a front end calls this on its own
// "new".
void reset_search_limits(SearchLimits& limits);
