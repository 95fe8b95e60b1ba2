// Definitions of the ordering tables; their meanings are in ordering.h.
#include "position/ordering.h"

int hash_move_from, hash_move_to;
FromTo pv_table[MAX_PLY][MAX_PLY + 1];
FromTo mate_killer[MAX_PLY];
FromTo killer1[MAX_PLY];
FromTo killer2[MAX_PLY];
int history[13][64][64];
