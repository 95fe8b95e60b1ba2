// The bench: a fixed list of positions searched to a fixed depth with no
// time limit. Its total node count is the signature of the build: it is
// the same on every run and every machine, and changes only when what the
// search or the evaluation does changes.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

#include <cstdint>
#include <string>

#include "search/report.h"

// The depth the bench searches to unless it is given another.
inline constexpr int BENCH_DEPTH = 10;

// The figures of a bench run: the nodes of every search together and the
// time they took.
struct BenchTotals {
    int64_t nodes = 0;
    int32_t ms = 0;
    int64_t nodes_per_second() const { return ms > 0 ? nodes * 1000 / ms : 0; }
};

// run_bench() starts a new game with the keys of the program's first
// game (those of every UCI session), then sets up each bench position and
// plays one move there with think(), to depth and with no time limit, in
// the protocol's mode (the search is the one the interfaces get, in both
// builds) and with nothing on standard input looked at, so that nothing
// stops a search early. report is the search's report meanwhile (the
// protocol's, whose thinking and move lines then show, or silent_report);
// after each search print_line gets the position's line, without a line
// end: its number, the move chosen, its score and the nodes searched. The
// hash tables keep their size. Afterwards the mode, the report and the
// input poll are as they were, and the board holds the start position
// with those keys, empty tables and a new game's limits.
BenchTotals run_bench(Session& s, Worker& w, int depth, const SearchReport& report,
                      void (*print_line)(const std::string& line));

// bench_depth_from_text() reads the depth of a bench as the command line
// or a command gives it: a whole number from 1 to the deepest iteration
// the search has. False for anything else.
bool bench_depth_from_text(const std::string& text, int& depth);

// print_bench_summary() gives print_line the last lines of a bench run,
// as testing frameworks read them and as Stockfish prints them: a rule,
// then "Total time (ms) : T", "Nodes searched  : N" and "Nodes/second    :
// S".
void print_bench_summary(const BenchTotals& totals, void (*print_line)(const std::string& line));
