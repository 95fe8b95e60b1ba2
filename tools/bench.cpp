// verdalo-bench [DEPTH]: searches a fixed list of positions to a fixed
// depth with no time limit and prints, per position, the move chosen, its
// score and the nodes searched, then the total, the time and the speed.
// The total node count is the signature of the build: it changes only when
// what the search or the evaluation does changes.
#include <cstdio>
#include <cstdlib>

#include "interface/mode.h"
#include "interface/notation.h"
#include "interface/session.h"
#include "interface/setup.h"
#include "platform/platform.h"
#include "position/position.h"
#include "search/search.h"
#include "search/think.h"

static constexpr int BENCH_DEPTH = 10;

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

int main(int argc, char** argv) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : BENCH_DEPTH;
    if (depth < 1) {
        std::fprintf(stderr, "usage: verdalo-bench [DEPTH]\n");
        return 2;
    }
    start_new_game();
    // Nothing on standard input may end a search here, and the searches
    // report in the protocol's terse form in both builds (the Windows
    // build starts on the console).
    poll_input = 0;
    set_xboard_mode(1);

    int64_t total = 0;
    const int32_t start = now_ms();
    int n = 0;
    for (const char* fen : bench_positions) {
        load_fen(fen);
        depth_limit = depth;
        time_per_move = NO_TIME_LIMIT_MS;
        const int before = game_ply;
        think();
        char from[3] = "--", to[3] = "--";
        if (game_ply > before) {
            square_to_text(game_history[game_ply - 1].from, from);
            square_to_text(game_history[game_ply - 1].to, to);
        }
        const int64_t searched = nodes + qnodes;
        total += searched;
        std::printf("position %2d: best %s%s score %6d nodes %12lld\n", ++n, from, to,
                    last_best_score, static_cast<long long>(searched));
    }
    const int32_t ms = ms_since(start, now_ms());
    std::printf("\nTotal nodes: %lld\n", static_cast<long long>(total));
    std::printf("Time: %d ms\n", ms);
    std::printf("Nodes/second: %lld\n", static_cast<long long>(ms > 0 ? total * 1000 / ms : 0));
    free_hash_tables();
    return 0;
}
