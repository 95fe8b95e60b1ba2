// The game operations that the front ends share.
#include "interface/game.h"

#include <cstdio>
#include <cstdlib>

#include "position/position.h"

void set_side_to_move(int new_side) {
    if (new_side == side) return;
    side = new_side;
    ep_square = 0;
    compute_key();
}

void take_back_move() {
    const GameRecord& last = game_history[game_ply - 1];
    // unmake_move() hands the move back to the other side of the one to
    // move, so name the side whose man stands on the move's destination.
    side = board[last.to] > 0 ? BLACK : WHITE;
    unmake_move();
    ply = 0;
}

void exit_program() {
    free_hash_tables();
    std::fflush(stdout);
    // Every way out that the user or the interface asks for is a normal
    // end; only a failure to get the hash tables ends with status 1.
    std::exit(0);
}
