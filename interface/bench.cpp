// The bench positions and the run that searches them, for verdalo-bench,
// the program's "bench" argument and the UCI "bench" command alike: one
// list and one way of searching it, so that all three give the same total.
#include "interface/bench.h"

#include <cstdio>

#include "interface/engine.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "interface/ucicommand.h"
#include "platform/platform.h"
#include "position/notation.h"
#include "position/ordering.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/think.h"
#include "search/threads.h"

static const char* const bench_positions[] = {
    // Openings.
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    // Middlegames.
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10",
    "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - - 7 19",
    "r3r1k1/2p2ppp/p1p1bn2/8/1q2P3/2NPQN2/PPP3PP/R4RK1 b - - 2 15",
    // Tactics.
    "r1bq1r1k/1pp1n1pp/1p1p4/4p2Q/4Pp2/1BNP4/PPP2PPP/3R1RK1 w - - 2 14",
    "r2q1r1k/pb3p1p/2n1p2Q/5p2/8/3B2N1/PP3PPP/R3R1K1 w - - 0 1",
    // Endgames.
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 11",
    "8/8/1p1r1k2/p1pPN1p1/P3KnP1/1P6/8/3R4 b - - 0 1",
    "6k1/6p1/6Pp/ppp5/3pn2P/1P3K2/1PP2P2/3N4 b - - 0 1",
    // Pawn endings.
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1",
    "8/8/4k3/3p4/3P4/4K3/6P1/8 w - - 0 1",
};

BenchTotals run_bench(Session& s, Worker& w, int depth, const SearchReport& report,
                      void (*print_line)(const std::string& line)) {
    const int mode_before = s.xboard_mode;
    const SearchReport* report_before = search_report;
    const int poll_before = w.poll_input;
    // The keys of the program's first game, which every run of the bench
    // must have: other keys collide elsewhere in the tables, and the node
    // counts change with them.
    restart_random();
    start_new_game(s, w);
    engine_forget_lines(w);
    // The searches run in the protocol's mode in both builds (the Windows
    // program starts on the console), and nothing on standard input may
    // end one: the input stays for whoever reads it next.
    w.poll_input = 0;
    set_xboard_mode(s, 1);
    set_search_report(report);

    BenchTotals totals;
    const int32_t start = now_ms();
    int n = 0;
    for (const char* fen : bench_positions) {
        load_fen(w, fen);
        w.limits.depth_limit = depth;
        w.limits.time_per_move = NO_TIME_LIMIT_MS;
        const int before = w.pos.game_ply;
        engine_play(w);
        char from[3] = "--", to[3] = "--";
        if (w.pos.game_ply > before) {
            square_to_text(w.pos.game_history[w.pos.game_ply - 1].from, from);
            square_to_text(w.pos.game_history[w.pos.game_ply - 1].to, to);
        }
        const int64_t searched = searched_nodes(w);
        totals.nodes += searched;
        char line[96];
        std::snprintf(line, sizeof line, "position %2d: best %s%s score %6d nodes %12lld", ++n,
                      from, to, w.last_best_score, static_cast<long long>(searched));
        print_line(line);
    }
    totals.ms = ms_since(start, now_ms());

    // A new game's start, with the same keys.
    engine_start_position(w);
    engine_clear_tables();
    reset_search_limits(w.limits);
    set_xboard_mode(s, mode_before);
    set_search_report(*report_before);
    w.poll_input = poll_before;
    return totals;
}

bool bench_depth_from_text(const std::string& text, int& depth) {
    long long v = 0;
    if (!parse_number(text, v) || v < 1 || v > MAX_PLY) return false;
    depth = static_cast<int>(v);
    return true;
}

void print_bench_summary(const BenchTotals& totals, void (*print_line)(const std::string& line)) {
    print_line("===========================");
    print_line("Total time (ms) : " + std::to_string(totals.ms));
    print_line("Nodes searched  : " + std::to_string(totals.nodes));
    print_line("Nodes/second    : " + std::to_string(totals.nodes_per_second()));
}
