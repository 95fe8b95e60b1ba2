// Definitions of the session state; their meanings are in session.h.
#include "interface/session.h"

#include "interface/engine.h"
#include "interface/tuning.h"
#include "search/limits.h"
#include "search/search.h"

int xboard_mode = interface_tuning.starts_in_protocol_mode;
int two_player;
int test_mode;

void start_new_game(Worker& w) {
    engine_new_game(w);
    test_mode = 0;
}

void limits_after_setup(Worker& w, bool accepted) {
    if (accepted) return;
    reset_search_limits(w.limits);
    test_mode = 0;
}
