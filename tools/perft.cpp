// verdalo-perft [--make-leaves] DEPTH [FEN]: counts the legal positions
// DEPTH plies deep with the engine's own generator, make, legality tests
// and unmake, one line per legal root move in generation order, then the
// total and the speed. The moves of the last ply are counted without being
// made, unless --make-leaves asks to make, test and unmake every one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "position/notation.h"
#include "position/position.h"
#include "position/setup.h"

int main(int argc, char** argv) {
    int arg = 1;
    const bool make_leaves = argc > 1 && std::strcmp(argv[1], "--make-leaves") == 0;
    if (make_leaves) arg++;
    char* end_of_number = nullptr;
    const long depth = argc > arg ? std::strtol(argv[arg], &end_of_number, 10) : 0;
    if (argc <= arg || *end_of_number != '\0' || depth < 1 || depth > 20) {
        std::fprintf(stderr,
                     "usage: verdalo-perft [--make-leaves] DEPTH [FEN]\n"
                     "DEPTH is a whole number from 1 to 20\n");
        return 2;
    }
    arg++;
    const auto position = std::make_unique<Position>();
    Position& pos = *position;
    new_game(pos);
    if (argc > arg) {
        std::string fen;
        for (int a = arg; a < argc; a++) fen += std::string(argv[a]) + " ";
        // Counting some other position than the one asked for would pass
        // for an answer: a position the engine cannot play is an error.
        if (!setup_fen(pos, fen.c_str())) {
            std::fprintf(stderr, "verdalo-perft: cannot set up the position '%s'\n",
                         fen.substr(0, fen.size() - 1).c_str());
            return 2;
        }
    }

    auto start = std::chrono::steady_clock::now();
    uint64_t total = 0;
    gen_moves(pos);
    const int end = pos.list_start[1];
    for (int i = pos.list_start[0]; i < end; i++) {
        const Move m = pos.move_list[i];
        make_move(pos, i);
        if (position_legal(pos)) {
            uint64_t n = depth == 1    ? 1
                         : make_leaves ? perft_make_leaves(pos, static_cast<int>(depth) - 1)
                                       : perft(pos, static_cast<int>(depth) - 1);
            total += n;
            char from[3], to[3];
            static const char promo[] = "  nbrq";
            std::printf("%s%s", square_to_text(m.from, from), square_to_text(m.to, to));
            if (m.promotion) std::printf("%c", promo[m.promotion]);
            std::printf(": %llu\n", static_cast<unsigned long long>(n));
        }
        unmake_move(pos);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("total: %llu\n", static_cast<unsigned long long>(total));
    std::printf("time: %.3f s, %.0f nodes per second\n", secs, secs > 0 ? total / secs : 0.0);
    return 0;
}
