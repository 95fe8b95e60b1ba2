// Definitions of the position globals; their meanings are in state.h.
#include "position/state.h"

int board[120];
int touched[120];
int side = WHITE;
int ep_square;
int white_king_sq, black_king_sq;
int fifty_count;
int game_ply;
int ply;
uint32_t key_lo, key_hi;
int white_material, black_material;
int white_pieces, black_pieces;
int white_pawns, black_pawns;
uint8_t castled_white, castled_black;

Move move_list[MOVE_LIST_SIZE];
int move_count;
int list_start[MAX_PLY + 1];

GameRecord game_history[GAME_HISTORY_SIZE];

int distance[99][100];

TtEntry* tt;
int tt_entries;
EvalCacheEntry* eval_cache;
int eval_cache_entries;
