// The limits of a new game.
#include "search/limits.h"

void reset_search_limits(SearchLimits& limits) {
    limits.time_per_move = DEFAULT_TIME_PER_MOVE_MS;
    limits.depth_limit = DEFAULT_DEPTH_LIMIT;
    limits.ponder_enabled = 0;
    limits.exact_time = 0;
    limits.multi_pv = 1;
    limits.nodes = 0;
    limits.mate_moves = 0;
}
