// A copy of a search's root for another worker. The move list and the game
// record are most of a position's size, and a search needs only the root's
// moves and the plies played, so only those are copied.
#include <algorithm>
#include <cstring>

#include "position/position.h"

void copy_root(Position& to, const Position& from) {
    std::memcpy(to.board, from.board, sizeof to.board);
    std::memcpy(to.touched, from.touched, sizeof to.touched);
    to.side = from.side;
    to.ep_square = from.ep_square;
    to.white_king_sq = from.white_king_sq;
    to.black_king_sq = from.black_king_sq;
    to.fifty_count = from.fifty_count;
    to.game_ply = from.game_ply;
    to.ply = from.ply;
    to.key_lo = from.key_lo;
    to.key_hi = from.key_hi;
    to.white_material = from.white_material;
    to.black_material = from.black_material;
    to.white_pieces = from.white_pieces;
    to.black_pieces = from.black_pieces;
    to.white_pawns = from.white_pawns;
    to.black_pawns = from.black_pawns;
    to.castled_white = from.castled_white;
    to.castled_black = from.castled_black;
    to.plies_before_record = from.plies_before_record;
    to.fen_plies_before = from.fen_plies_before;

    const int records = std::min(from.game_ply + 1, GAME_HISTORY_SIZE);
    std::copy(from.game_history, from.game_history + records, to.game_history);
    std::memcpy(to.list_start, from.list_start, sizeof to.list_start);
    std::copy(from.move_list, from.move_list + from.list_start[1], to.move_list);
    to.move_count = from.move_count;
}
