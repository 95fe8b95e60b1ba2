// The console's level dialogue and its list of commands.
#pragma once

struct Worker;  // search/search.h

#include "search/limits.h"

// The level dialogue's answer buffer, terminating zero included.
inline constexpr int LEVEL_LINE_SIZE = 20;

// The budget that stands for "no time limit": a search limited by depth
// (level 13, or the protocol's "sd") runs until its depth or until input
// arrives. Also the largest budget a level may give.
inline constexpr int DEPTH_ONLY_BUDGET_MS = NO_TIME_LIMIT_MS;

// Level 13 limits the search by depth instead of time.
inline constexpr int DEPTH_LEVEL = 13;

// set_level() asks " Nivel: " and sets the time per move to that many
// seconds; level 13 asks " Ply: " instead and limits the search to that
// depth. The end of the input ends the program.
void set_level(Worker& w);

// print_help() lists the console commands.
void print_help();
