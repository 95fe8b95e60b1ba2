// The game record: room for games of any length, and taking a move back.
#include <algorithm>
#include <cstring>

#include "position/position.h"

// How many records a long game keeps when it forgets its oldest moves:
// enough for every repetition and for the evaluation's count of moves.
static constexpr int KEPT_RECORDS = 256;

// Drops the oldest records of the game, keeping the last ones; the search
// looks back no further than the last capture or pawn move, and neither
// take-back nor the repetition test reaches below the records kept.
static void forget_oldest_moves(Position& pos) {
    const int keep = std::min(std::max(pos.fifty_count, KEPT_RECORDS), MAX_GAME_PLIES / 2);
    std::memmove(&pos.game_history[0], &pos.game_history[pos.game_ply - keep],
                 sizeof(GameRecord) * keep);
    pos.plies_before_record += pos.game_ply - keep;
    pos.game_ply = keep;
}

void make_room_in_record(Position& pos) {
    if (pos.game_ply >= MAX_GAME_PLIES - 1) forget_oldest_moves(pos);
}

void take_back_move(Position& pos) {
    const GameRecord& last = pos.game_history[pos.game_ply - 1];
    // unmake_move() hands the move back to the other side of the one to
    // move, so name the side whose man stands on the move's destination.
    pos.side = pos.board[last.to] > 0 ? BLACK : WHITE;
    unmake_move(pos);
    pos.ply = 0;
}
