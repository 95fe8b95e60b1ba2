// Fuzz target: arbitrary bytes as the lines a human types at the console:
// commands, moves, the level dialogue, edit mode (Linux build), the test
// positions and "XBOARD", which hands the rest of the input to the
// protocol loop. The loop here is the console's own, read for read, except
// that the words that end the program are passed over (they end the
// fuzzing too), and so is "TEST": it searches its own fixed list of
// positions, twenty searches that no input changes (its own tests cover
// them), and would make every input that holds it twenty times slower;
// "UCI" too, whose loop reads the standard input's descriptor itself and
// has a target of its own; "AUTO" (thirty searches and moves of the
// engine, three times the time of all the rest of an input) is obeyed at
// most once an input, and only in one input of four, chosen by its bytes.
// The invariants are those of the protocol target.
#include <cstdint>
#include <cstring>
#include <string>

#include "harness.h"
#include "interface/console.h"
#include "interface/lineinput.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "position/position.h"
#include "search/search.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::init();
    return 0;
}

static bool passed_over(const char* line) {
    return std::strcmp(line, "Q") == 0 || std::strcmp(line, "QUIT") == 0 ||
           std::strcmp(line, "EXIT") == 0 || std::strcmp(line, "TEST") == 0 ||
           std::strcmp(line, "UCI") == 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Worker& w = fuzz::worker();
    std::string text(reinterpret_cast<const char*>(data), size);
    text = fuzz::without_word(text, "quit");
    // The level dialogue asks for up to two more lines and ends the
    // program at the end of input; two empty lines after the input answer
    // it instead.
    text = fuzz::keep_lines(text, fuzz::MAX_SESSION_LINES) + "\n\n";
    fuzz::begin_input(w, text);
    fuzz::choose_budget(data, size);
    set_xboard_mode(fuzz::session(), 0);
    // The bits that choose the budget are not those that choose AUTO.
    bool auto_played = (fuzz::input_hash(data, size) >> 8) % 4 != 0;
    char line[CONSOLE_LINE_SIZE];
    for (int i = 0; i < fuzz::MAX_SESSION_LINES + 2; i++) {
        bool cut = false;
        if (!read_line_upper("Su jugada: ", line, CONSOLE_LINE_SIZE, &cut)) break;
        if (cut || passed_over(line)) continue;
        if (std::strcmp(line, "AUTO") == 0) {
            if (auto_played) continue;
            auto_played = true;
        }
        console_command(fuzz::session(), w, line);
    }
    fuzz::end_input(w);
    return 0;
}
