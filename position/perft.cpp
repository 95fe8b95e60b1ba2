// perft() counts the legal positions depth plies below the current one
// with the engine's own generator, make, legality tests and unmake: the
// standard check of move generation against published counts.
#include "position/position.h"

// perft() counts the moves of the last ply without making them, as the
// usual perft programs do (without storing them either, unless the side
// is in check); the plies above are made and unmade. Perft needs no
// ordering, so its generator leaves the scores out.
uint64_t perft(Position& pos, int depth) {
    const int in_check = side_in_check(pos);
    if (depth <= 1 && !in_check) return static_cast<uint64_t>(count_legal_moves_unmade(pos));
    gen_moves_unordered(pos);
    if (depth <= 1) return static_cast<uint64_t>(count_legal_moves(pos, in_check));
    uint64_t nodes = 0;
    const int end = pos.list_start[pos.ply + 1];
    for (int i = pos.list_start[pos.ply]; i < end; i++) {
        make_move(pos, i);
        if (move_legal(pos, in_check)) nodes += perft(pos, depth - 1);
        unmake_move(pos);
    }
    return nodes;
}

// perft_make_leaves() makes and unmakes every move down to the last ply and
// runs the full legality test after each, so that its counts test make,
// unmake and position_legal() as well as the search's own generator.
uint64_t perft_make_leaves(Position& pos, int depth) {
    gen_moves(pos);
    uint64_t nodes = 0;
    const int end = pos.list_start[pos.ply + 1];
    for (int i = pos.list_start[pos.ply]; i < end; i++) {
        make_move(pos, i);
        if (position_legal(pos)) nodes += depth > 1 ? perft_make_leaves(pos, depth - 1) : 1;
        unmake_move(pos);
    }
    return nodes;
}
