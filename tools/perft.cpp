// verdalo-perft [--make-leaves] DEPTH [FEN]: counts the legal positions
// DEPTH plies deep with the engine's own generator, make, legality tests
// and unmake, one line per legal root move in generation order, then the
// total and the speed. The moves of the last ply are counted without being
// made, unless --make-leaves asks to make, test and unmake every one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interface/notation.h"
#include "interface/setup.h"
#include "position/position.h"

int main(int argc, char** argv) {
    int arg = 1;
    const bool make_leaves = argc > 1 && std::strcmp(argv[1], "--make-leaves") == 0;
    if (make_leaves) arg++;
    if (argc <= arg || std::atoi(argv[arg]) < 1 || std::atoi(argv[arg]) > 20) {
        std::fprintf(stderr, "usage: verdalo-perft [--make-leaves] DEPTH [FEN]\n");
        return 2;
    }
    const int depth = std::atoi(argv[arg++]);
    new_game();
    if (argc > arg) {
        std::string fen;
        for (int a = arg; a < argc; a++) fen += std::string(argv[a]) + " ";
        load_fen(fen.c_str());
    }

    auto start = std::chrono::steady_clock::now();
    uint64_t total = 0;
    gen_moves();
    const int end = list_start[1];
    for (int i = list_start[0]; i < end; i++) {
        const Move m = move_list[i];
        make_move(i);
        if (position_legal()) {
            uint64_t n = depth == 1    ? 1
                         : make_leaves ? perft_make_leaves(depth - 1)
                                       : perft(depth - 1);
            total += n;
            char from[3], to[3];
            static const char promo[] = "  nbrq";
            std::printf("%s%s", square_to_text(m.from, from), square_to_text(m.to, to));
            if (m.promotion) std::printf("%c", promo[m.promotion]);
            std::printf(": %llu\n", static_cast<unsigned long long>(n));
        }
        unmake_move();
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("total: %llu\n", static_cast<unsigned long long>(total));
    std::printf("time: %.3f s, %.0f nodes per second\n", secs, secs > 0 ? total / secs : 0.0);
    free_hash_tables();
    return 0;
}
