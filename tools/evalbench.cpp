// verdalo-evalbench: times the static evaluation on a fixed set of
// positions, one benchmark per position and kind of call:
//   Full/N   a complete evaluation (the position's cache slot is emptied
//            before every call, so nothing is answered from the cache);
//   Lazy/N   an answer from the lazy test (the window lies far from the
//            material balance);
//   Cached/N an answer from the evaluation cache.
// The reported time is per call. Google Benchmark's own options apply, for
// instance --benchmark_filter=Full or --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "eval/cache.h"
#include "eval/evaluate.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/hashtables.h"
#include "search/search.h"

namespace {

struct BenchPosition {
    const char* name;
    const char* fen;
};

const BenchPosition positions[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"ruy_lopez", "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4"},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10"},
    {"castled", "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 1"},
    {"heavy", "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - - 7 19"},
    {"rook_ending", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 11"},
    {"minor_ending", "6k1/6p1/6Pp/ppp5/3pn2P/1P3K2/1PP2P2/3N4 b - - 0 1"},
    {"pawn_ending", "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"},
};
constexpr int POSITION_COUNT = sizeof(positions) / sizeof(positions[0]);

// The worker that every benchmark evaluates with.
Worker& bench_worker() {
    static Worker* const worker = new Worker();
    return *worker;
}

void set_up(Worker& w, int index) {
    static bool started = false;
    if (!started) {
        new_game(w.pos);
        allocate_hash_tables();
        clear_hash_tables();
        started = true;
    }
    load_fen(w, positions[index].fen);
    w.pos.ply = 0;
}

int balance(Worker& w) { return w.pos.side * (w.pos.white_material - w.pos.black_material); }

void full(benchmark::State& state) {
    Worker& w = bench_worker();
    set_up(w, static_cast<int>(state.range(0)));
    state.SetLabel(positions[state.range(0)].name);
    EvalCacheEntry& e = eval_cache_entry(w.pos);
    for (auto _ : state) {
        // An empty entry: the evaluation runs in full.
        e.slot.store(position_key(w.pos), pack_eval(EMPTY_EVAL_SCORE, w.pos.side));
        benchmark::DoNotOptimize(evaluate(w.pos, w.eval, -32000, 32000));
        benchmark::ClobberMemory();
    }
}

void lazy(benchmark::State& state) {
    Worker& w = bench_worker();
    set_up(w, static_cast<int>(state.range(0)));
    state.SetLabel(positions[state.range(0)].name);
    const int m = balance(w);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(w.pos, w.eval, m + 1000, m + 1001));
        benchmark::ClobberMemory();
    }
}

void cached(benchmark::State& state) {
    Worker& w = bench_worker();
    set_up(w, static_cast<int>(state.range(0)));
    state.SetLabel(positions[state.range(0)].name);
    evaluate(w.pos, w.eval, -32000, 32000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(w.pos, w.eval, -32000, 32000));
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(full)->Name("Full")->DenseRange(0, POSITION_COUNT - 1);
BENCHMARK(lazy)->Name("Lazy")->DenseRange(0, POSITION_COUNT - 1);
BENCHMARK(cached)->Name("Cached")->DenseRange(0, POSITION_COUNT - 1);

BENCHMARK_MAIN();
