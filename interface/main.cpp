// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop; when a line names a protocol, that
// protocol's loop serves the interface. Every loop ends the program
// itself, but the XBoard loop, which at the end of its input hands back
// to the console. One argument word changes that: "bench [DEPTH]" runs
// the bench and ends.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "interface/bench.h"
#include "interface/console.h"
#include "interface/display.h"
#include "interface/mode.h"
#include "interface/output.h"
#include "interface/session.h"
#include "interface/uci.h"
#include "interface/xboard.h"
#include "platform/platform.h"
#include "position/position.h"
#include "search/hashtables.h"
#include "search/search.h"

static void print_line(const std::string& line) { std::printf("%s\n", line.c_str()); }

// "bench [DEPTH]": the bench's lines, then the figures that testing
// frameworks read, last. A depth it cannot use is refused on standard
// error.
static int run_bench_command(Session& s, Worker& w, int argc, char** argv) {
    int depth = BENCH_DEPTH;
    std::string refusal;
    if (argc > 3) refusal = std::string("one depth at most after bench, not '") + argv[3] + "'";
    else if (argc == 3 && !bench_depth_from_text(argv[2], depth))
        refusal = "the bench depth is a whole number from 1 to " + std::to_string(MAX_PLY) +
                  ", not '" + argv[2] + "'";
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s: %s\nusage: %s [bench [DEPTH]]\n", argv[0], refusal.c_str(),
                     argv[0]);
        return 2;
    }
    const BenchTotals totals = run_bench(s, w, depth, xboard_report, print_line);
    std::printf("\n");
    print_bench_summary(totals, print_line);
    std::fflush(stdout);
    free_hash_tables();
    return 0;
}

// The stdin stream's buffer: a long line comes in a few reads, not one
// read a byte. It stays small enough for a console, which older Windows
// versions refuse to read into a large buffer.
static constexpr size_t INPUT_BLOCK = 1 << 14;

int main(int argc, char** argv) {
    // The game's worker: its position is the game's, and it searches it.
    // It lives until the program ends, which every loop does itself.
    const auto worker = std::make_unique<Worker>();
    Worker& w = *worker;
    // The session's flags: the mode the program starts in, force mode
    // and the test-positions run; the loops share them.
    Session session;
    // Other words on the command line are passed over, as they always
    // were: an interface may start the engine with words of its own.
    if (argc > 1 && std::strcmp(argv[1], "bench") == 0)
        return run_bench_command(session, w, argc, argv);
    prepare_standard_input();
    // The active report follows the mode the program starts in.
    set_xboard_mode(session, session.xboard_mode);
    // The line readers take standard input in blocks through the stdin
    // stream. What a block brought beyond the line being read stays in the
    // stream's buffer, where the system's check cannot see it, so the
    // search's input checks count that buffer as waiting input too
    // (input_buffered()).
    std::setvbuf(stdin, nullptr, _IOFBF, INPUT_BLOCK);
    start_new_game(session, w);
    show_position(session, w);
    for (;;) {
        if (console_loop(session, w) == Protocol::uci) uci_loop(session, w);
        set_xboard_mode(session, 1);
        xboard_loop(session, w);
    }
}
