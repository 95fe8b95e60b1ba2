// Definitions of the process-wide tables; their meanings are in state.h.
#include "position/state.h"

TtEntry* tt;
int tt_entries;
EvalCacheEntry* eval_cache;
int eval_cache_entries;
