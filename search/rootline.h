// A ranked root move of a search of several lines, as the worker keeps it
// and the front ends show it.
#pragma once

#include "position/ordering.h"

// One ranked root move: its score, the iteration that found it (a line
// that a stop kept from being searched again keeps the depth before),
// and its variation, the move first, ended by a pair with from 0.
struct RootLine {
    int score;
    int depth;
    FromTo pv[MAX_PLY + 1];
};
