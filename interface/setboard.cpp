// The protocol's set-up from a FEN.
#include "interface/setboard.h"

#include <cstdio>

#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"

bool load_fen(Worker& w, const char* text) {
    if (setup_fen(w.pos, text)) {
        clear_hash_tables();
        return true;
    }
    std::printf("tellusererror Illegal position\n");
    new_game(w.pos);
    finish_setup(w.pos);
    return false;
}
