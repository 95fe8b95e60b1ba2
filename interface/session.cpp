// Definitions of the session state; their meanings are in session.h.
#include "interface/session.h"

#include "interface/tuning.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/search.h"

int xboard_mode = interface_tuning.starts_in_protocol_mode;
int two_player;
int test_mode;

// The limits and modes that a new game resets.
static void reset_game_limits(Worker& w) {
    reset_search_limits(w.limits);
    test_mode = 0;
}

void start_new_game(Worker& w) {
    new_game(w.pos);
    reset_game_limits(w);
}

void limits_after_setup(Worker& w, bool accepted) {
    if (!accepted) reset_game_limits(w);
}
