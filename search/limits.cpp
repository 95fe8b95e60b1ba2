// Definitions of the search limits; their meanings are in limits.h.
#include "search/limits.h"

int time_per_move = DEFAULT_TIME_PER_MOVE_MS;
int depth_limit = DEFAULT_DEPTH_LIMIT;
uint8_t pondering;
uint8_t ponder_enabled;
Move root_choices[MAX_ROOT_CHOICES];
int root_choice_count;
uint8_t exact_time;
int multi_pv = 1;

void reset_search_limits() {
    time_per_move = DEFAULT_TIME_PER_MOVE_MS;
    depth_limit = DEFAULT_DEPTH_LIMIT;
    ponder_enabled = 0;
    exact_time = 0;
    multi_pv = 1;
}
