// Definitions of the session state; their meanings are in session.h.
#include "interface/session.h"

#include "interface/tuning.h"
#include "position/position.h"
#include "search/limits.h"

int xboard_mode = interface_tuning.starts_in_protocol_mode;
int two_player;
int test_mode;

// The limits and modes that a new game resets.
static void reset_game_limits() {
    reset_search_limits();
    test_mode = 0;
}

void start_new_game() {
    new_game();
    reset_game_limits();
}

void limits_after_setup(bool accepted) {
    if (!accepted) reset_game_limits();
}
