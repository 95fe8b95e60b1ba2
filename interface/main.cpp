// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop, which ends the program itself. One
// argument word changes that: "bench [DEPTH]" runs the bench and ends.
#include <cstdio>
#include <cstring>
#include <string>

#include "interface/bench.h"
#include "interface/console.h"
#include "interface/display.h"
#include "interface/output.h"
#include "interface/session.h"
#include "position/position.h"

static void print_line(const std::string& line) { std::printf("%s\n", line.c_str()); }

// "bench [DEPTH]": the bench's lines, then the figures that testing
// frameworks read, last. Anything else on the command line is refused
// on standard error rather than taken for a start at the console, which
// would sit waiting for input that a script never sends.
static int run_arguments(int argc, char** argv) {
    int depth = BENCH_DEPTH;
    std::string refusal;
    if (std::strcmp(argv[1], "bench") != 0)
        refusal = std::string("unknown argument '") + argv[1] + "'";
    else if (argc > 3)
        refusal = std::string("one depth at most after bench, not '") + argv[3] + "'";
    else if (argc == 3 && !bench_depth_from_text(argv[2], depth))
        refusal = "the bench depth is a whole number from 1 to " + std::to_string(MAX_PLY) +
                  ", not '" + argv[2] + "'";
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s: %s\nusage: %s [bench [DEPTH]]\n", argv[0], refusal.c_str(),
                     argv[0]);
        return 2;
    }
    const BenchTotals totals = run_bench(depth, xboard_report, print_line);
    std::printf("\n");
    print_bench_summary(totals, print_line);
    std::fflush(stdout);
    free_hash_tables();
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1) return run_arguments(argc, argv);
    // The search asks the system whether input is waiting; a line already
    // taken into a stdio buffer would be invisible to that check, so the
    // line readers must take no more than their line.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    start_new_game();
    show_position();
    console_loop();
}
