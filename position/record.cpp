// The game record: room for games of any length, and taking a move back.
#include <algorithm>
#include <cstring>

#include "position/position.h"

int plies_before_record;

// How many records a long game keeps when it forgets its oldest moves:
// enough for every repetition and for the evaluation's count of moves.
static constexpr int KEPT_RECORDS = 256;

// Drops the oldest records of the game, keeping the last ones; the search
// looks back no further than the last capture or pawn move, and neither
// take-back nor the repetition test reaches below the records kept.
static void forget_oldest_moves() {
    const int keep = std::min(std::max(fifty_count, KEPT_RECORDS), MAX_GAME_PLIES / 2);
    std::memmove(&game_history[0], &game_history[game_ply - keep], sizeof(GameRecord) * keep);
    plies_before_record += game_ply - keep;
    game_ply = keep;
}

void make_room_in_record() {
    if (game_ply >= MAX_GAME_PLIES - 1) forget_oldest_moves();
}

void take_back_move() {
    const GameRecord& last = game_history[game_ply - 1];
    // unmake_move() hands the move back to the other side of the one to
    // move, so name the side whose man stands on the move's destination.
    side = board[last.to] > 0 ? BLACK : WHITE;
    unmake_move();
    ply = 0;
}
