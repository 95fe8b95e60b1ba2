// The limits of the next search, which the active front end sets before
// it starts one. The search only reads them, except that a search on the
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

extern int time_per_move;  // budget of one search, in milliseconds
extern int depth_limit;    // deepest iteration, and the ply where full width ends
// pondering is 1 while the search runs on the opponent's time: the
// deadline is not watched then, only the front end's input hook ends it.
extern uint8_t pondering;
// ponder_enabled: think() goes on to search on the opponent's time after
// playing its move.
extern uint8_t ponder_enabled;
// The root moves the next search may choose among ("go searchmoves"):
// while root_choice_count is above 0 only the generated root moves that
// equal one of root_choices in from, to and promotion are searched, in
// the generator's order. The front end names legal moves only.
inline constexpr int MAX_ROOT_CHOICES = 256;
extern Move root_choices[MAX_ROOT_CHOICES];
extern int root_choice_count;
// exact_time is 1 when time_per_move is a fixed time that the front end
// was given for this one move ("go movetime"): iterations go on until the
// deadline, instead of none starting after half the budget, a rule for
// budgets carved out of a game's clock.
extern uint8_t exact_time;
// multi_pv: how many of the best root moves the search ranks, each with
// its own score and line (see search/lines.h); 1 is the ordinary search.
inline constexpr int MAX_MULTI_PV = MAX_ROOT_CHOICES;
extern int multi_pv;

// reset_search_limits() gives the limits of a new game: the default budget
// and depth, no pondering after the move, one line, a budget from a clock.
// new_game() leaves the limits alone; a front end calls this on its own
// "new".
void reset_search_limits();
