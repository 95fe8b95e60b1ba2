// verdalo-perft DEPTH [FEN]: counts the legal positions DEPTH plies deep
// with the engine's own generator, make, legality test and unmake, one
// line per legal root move in generation order, then the total and the
// speed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interface/notation.h"
#include "interface/setup.h"
#include "position/position.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::atoi(argv[1]) < 1 || std::atoi(argv[1]) > 20) {
        std::fprintf(stderr, "usage: verdalo-perft DEPTH [FEN]\n");
        return 2;
    }
    const int depth = std::atoi(argv[1]);
    new_game();
    if (argc > 2) {
        std::string fen;
        for (int a = 2; a < argc; a++) fen += std::string(argv[a]) + " ";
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
            uint64_t n = depth > 1 ? perft(depth - 1) : 1;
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
