// perft() counts the legal positions depth plies below the current one
// with the engine's own generator, make, legality test and unmake: the
// standard check of move generation against published counts.
#include "position/position.h"

uint64_t perft(int depth) {
    gen_moves();
    uint64_t nodes = 0;
    const int end = list_start[ply + 1];
    for (int i = list_start[ply]; i < end; i++) {
        make_move(i);
        if (position_legal()) nodes += depth > 1 ? perft(depth - 1) : 1;
        unmake_move();
    }
    return nodes;
}
