// Fuzz target: arbitrary bytes as the FEN text of a set-up (what "setboard"
// hands the reader after its word, and the test list's entries). The
// reader must either set up a position the engine can play, or refuse it
// and set up the initial position; the engine then searches it and must
// answer with a legal move, and every move must make and unmake cleanly.
//
// The first byte chooses the output style (protocol or console) and
// whether the engine ponders after its move; the rest is the FEN text.
#include <cstdint>
#include <string>

#include "harness.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/think.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Worker& w = fuzz::worker();
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzz::begin_input(w, "");

    fuzz::choose_budget(data, size);
    set_xboard_mode(fuzz::session(), flags & 1);
    load_fen(w, text.c_str());
    // A set-up that the reader lets through must be one the engine can
    // search: the side not to move is never in check.
    if (!position_legal(w.pos))
        fuzz::fail(w, "the FEN reader accepted a position with the side not to move in check");
    fuzz::check_sound(w, "after the FEN set-up");
    if (w.pos.game_ply != 0) fuzz::fail(w, "a set-up left moves in the game record");
    w.limits.ponder_enabled = (flags & 2) ? 1 : 0;
    think(w);
    fuzz::end_input(w);
    return 0;
}
