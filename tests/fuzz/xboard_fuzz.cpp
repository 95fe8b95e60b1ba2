// Fuzz target: arbitrary bytes as the interface's lines to the protocol
// loop: the handshake, the clock and depth commands, set-ups, edit mode,
// force mode, take-backs and moves. The position must stay sound between
// every two lines, each move the engine announces must be legal where it
// announces it, and no output line may be longer than the interface reads.
#include <cstdint>
#include <string>

#include "harness.h"
#include "interface/xboard.h"
#include "search/search.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Worker& w = fuzz::worker();
    std::string text(reinterpret_cast<const char*>(data), size);
    // "quit" ends the process through the exit path, which is sound but
    // ends the fuzzing too: the word is kept out of the input.
    text = fuzz::without_word(text, "quit");
    fuzz::begin_input(w, fuzz::keep_lines(text, fuzz::MAX_SESSION_LINES));
    fuzz::choose_budget(data, size);
    xboard_loop(fuzz::session(), w);
    fuzz::end_input(w);
    return 0;
}
