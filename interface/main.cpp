// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop, which ends the program itself.
#include <cstdio>

#include "interface/console.h"
#include "interface/display.h"
#include "interface/session.h"
#include "platform/platform.h"

// The stdin stream's buffer: a long line comes in a few reads, not one
// read a byte. It stays small enough for a console, which older Windows
// versions refuse to read into a large buffer.
static constexpr size_t INPUT_BLOCK = 1 << 14;

int main() {
    prepare_standard_input();
    // The line readers take standard input in blocks through the stdin
    // stream. What a block brought beyond the line being read stays in the
    // stream's buffer, where the system's check cannot see it, so the
    // search's input checks count that buffer as waiting input too
    // (input_buffered()).
    std::setvbuf(stdin, nullptr, _IOFBF, INPUT_BLOCK);
    start_new_game();
    show_position();
    console_loop();
}
