// The evaluation cache itself; eval/cache.h says how it is read.
#include "eval/cache.h"

EvalCacheEntry* eval_cache;
int eval_cache_entries;
