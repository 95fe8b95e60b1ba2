// The two hash tables as a whole: the transposition table (search/tt.h)
// and the evaluation cache (eval/cache.h). The first new game allocates
// them; every new game and set-up empties them (the front ends call
// these); they are released only on the way out.
#pragma once

#include "eval/cache.h"
#include "search/tt.h"

// allocate_hash_tables() allocates both blocks at their default sizes the
// first time only (later new games keep the tables, and any size they
// were given since); without memory the program cannot play.
void allocate_hash_tables();
// clear_hash_tables() forgets every stored search result and evaluation.
void clear_hash_tables();
void free_hash_tables();
// resize_hash_tables() gives both tables the numbers of entries asked for,
// empty. When the memory cannot be had it returns false and the old
// tables stay as they were, contents included.
bool resize_hash_tables(int tt_count, int eval_cache_count);
