// Fuzz target: arbitrary bytes as the words of edit mode ("#", "c", men on
// squares such as "Pe2", "."), read from standard input as the console's
// EDIT and the protocol's "edit" read them. Whatever the words, the
// position afterwards must be sound, and a search of it must either refuse
// it or answer with a legal move.
//
// The first byte chooses the output style and whether edit mode starts
// from the initial position or from one a few moves into a game.
#include <cstdint>
#include <cstdio>
#include <string>

#include "harness.h"
#include "interface/edit.h"
#include "interface/mode.h"
#include "interface/moveentry.h"
#include "interface/session.h"
#include "position/position.h"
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
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzz::begin_input(w, fuzz::keep_lines(text, 4 * fuzz::MAX_SESSION_LINES), false);

    fuzz::choose_budget(data, size);
    set_xboard_mode(fuzz::session(), flags & 1);
    if (flags & 2) {
        // Edit mode without "#" adds men to the position on the board.
        static const char* const opening[] = {"e2e4", "d7d5", "e4d5", "g8f6"};
        for (const char* move : opening) {
            char word[8];
            std::snprintf(word, sizeof word, "%s", move);
            if (!enter_move(w, word, true)) fuzz::fail(w, "an opening move was refused", move);
        }
    }
    edit_position(w);
    fuzz::check_sound(w, "after edit mode");
    if (w.pos.game_ply != 0) fuzz::fail(w, "a set-up left moves in the game record");
    if (w.pos.side != WHITE) fuzz::fail(w, "White is not to move after edit mode");
    think(w);
    fuzz::end_input(w);
    return 0;
}
