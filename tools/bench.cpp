// verdalo-bench [DEPTH]: searches the bench positions (interface/bench.h)
// to a fixed depth with no time limit and prints, per position, the move
// chosen, its score and the nodes searched, then the total, the time and
// the speed. The total node count is the signature of the build: it
// changes only when what the search or the evaluation does changes.
#include "interface/bench.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "interface/mode.h"
#include "interface/output.h"
#include "position/position.h"

static void print_line(const std::string& line) { std::printf("%s\n", line.c_str()); }

int main(int argc, char** argv) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : BENCH_DEPTH;
    if (depth < 1) {
        std::fprintf(stderr, "usage: verdalo-bench [DEPTH]\n");
        return 2;
    }
    // The searches report in the protocol's terse form in both builds.
    const BenchTotals totals = run_bench(depth, xboard_report, print_line);
    std::printf("\nTotal nodes: %lld\n", static_cast<long long>(totals.nodes));
    std::printf("Time: %d ms\n", static_cast<int>(totals.ms));
    std::printf("Nodes/second: %lld\n", static_cast<long long>(totals.nodes_per_second()));
    free_hash_tables();
    return 0;
}
