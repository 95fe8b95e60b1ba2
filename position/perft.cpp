// perft() counts the legal positions depth plies below the current one
// with the engine's own generator, make, legality tests and unmake: the
// standard check of move generation against published counts.
#include "position/position.h"

// perft() counts the moves of the last ply without making them, as the
// usual perft programs do (without storing them either, unless the side
// is in check); the plies above are made and unmade. Perft needs no
// ordering, so its generator leaves the scores out.
uint64_t perft(int depth) {
    const int in_check = side_in_check();
    if (depth <= 1 && !in_check) return static_cast<uint64_t>(count_legal_moves_unmade());
    gen_moves_unordered();
    if (depth <= 1) return static_cast<uint64_t>(count_legal_moves(in_check));
    uint64_t nodes = 0;
    const int end = list_start[ply + 1];
    for (int i = list_start[ply]; i < end; i++) {
        make_move(i);
        if (move_legal(in_check)) nodes += perft(depth - 1);
        unmake_move();
    }
    return nodes;
}

// perft_make_leaves() makes and unmakes every move down to the last ply and
// runs the full legality test after each, so that its counts test make,
// unmake and position_legal() as well as the search's own generator.
uint64_t perft_make_leaves(int depth) {
    gen_moves();
    uint64_t nodes = 0;
    const int end = list_start[ply + 1];
    for (int i = list_start[ply]; i < end; i++) {
        make_move(i);
        if (position_legal()) nodes += depth > 1 ? perft_make_leaves(depth - 1) : 1;
        unmake_move();
    }
    return nodes;
}
