// The protocol's set-up from a FEN.
#include "interface/setboard.h"

#include <cstdio>

#include "interface/engine.h"

bool load_fen(Worker& w, const char* text) {
    if (engine_set_up(w, text)) {
        engine_clear_tables();
        return true;
    }
    std::printf("tellusererror Illegal position\n");
    // The board is set up again before returning, so run_tests(), which ignores the result, still
    // has a position to play.
    engine_initial_position(w);
    return false;
}
