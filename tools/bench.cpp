// verdalo-bench [DEPTH [THREADS]]: searches the bench positions
// (interface/bench.h) to a fixed depth with no time limit and prints, per
// position, the move chosen, its score and the nodes searched, then the
// total, the time and the speed. On one thread (the default) the total
// node count is the signature of the build: it changes only when what the
// search or the evaluation does changes. With helper threads the nodes
// are those of all threads, and vary from run to run.
#include "interface/bench.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "interface/mode.h"
#include "interface/output.h"
#include "interface/session.h"
#include "position/position.h"
#include "search/hashtables.h"
#include "search/search.h"
#include "search/threads.h"

static void print_line(const std::string& line) { std::printf("%s\n", line.c_str()); }

// The thread count: a whole number from 1 to MAX_THREADS.
static bool threads_from_text(const char* text, int& threads) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 1 || v > MAX_THREADS) return false;
    threads = static_cast<int>(v);
    return true;
}

int main(int argc, char** argv) {
    int depth = BENCH_DEPTH, threads = 1;
    if (argc > 3 || (argc > 1 && !bench_depth_from_text(argv[1], depth)) ||
        (argc > 2 && !threads_from_text(argv[2], threads))) {
        std::fprintf(stderr,
                     "usage: verdalo-bench [DEPTH [THREADS]]\n"
                     "DEPTH is a whole number from 1 to %d, THREADS from 1 to %d\n",
                     MAX_PLY, MAX_THREADS);
        return 2;
    }
    if (!set_thread_count(threads)) {
        std::fprintf(stderr, "verdalo-bench: no memory for %d threads\n", threads);
        return 1;
    }
    // The searches report in the protocol's terse form in both builds.
    const auto worker = std::make_unique<Worker>();
    Worker& w = *worker;
    Session session;
    const BenchTotals totals = run_bench(session, w, depth, xboard_report, print_line);
    std::printf("\nTotal nodes: %lld\n", static_cast<long long>(totals.nodes));
    std::printf("Time: %d ms\n", static_cast<int>(totals.ms));
    std::printf("Nodes/second: %lld\n", static_cast<long long>(totals.nodes_per_second()));
    free_hash_tables();
    return 0;
}
