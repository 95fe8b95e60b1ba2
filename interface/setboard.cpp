// The protocol's set-up from a FEN.
#include "interface/setboard.h"

#include <cstdio>

#include "position/position.h"
#include "position/setup.h"

bool load_fen(const char* text) {
    if (setup_fen(text)) {
        clear_hash_tables();
        return true;
    }
    std::printf("tellusererror Illegal position\n");
    new_game();
    finish_setup();
    return false;
}
