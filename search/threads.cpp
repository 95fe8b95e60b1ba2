// The helper workers and their threads.
#include "search/threads.h"

#include <new>

#include "platform/platform.h"
#include "position/position.h"
#include "search/search.h"

namespace {

// helpers[0 .. count - 1) are the workers beside the main one; a worker
// made stays made (its tables are large), and a lower count leaves the
// rest idle.
Worker* helpers[MAX_THREADS - 1];
int made = 0;
int count = 1;
ThreadHandle running[MAX_THREADS - 1];
int started = 0;
void (*helper_job)(Worker&) = nullptr;

void run_helper(void* worker) { helper_job(*static_cast<Worker*>(worker)); }

}  // namespace

bool set_thread_count(int n) {
    if (n < 1 || n > MAX_THREADS) return false;
    while (made < n - 1) {
        Worker* w = new (std::nothrow) Worker();
        if (w == nullptr) return false;
        w->thread_index = made + 1;
        helpers[made++] = w;
    }
    count = n;
    return true;
}

int thread_count() { return count; }

void start_helpers(const Worker& main, void (*job)(Worker&)) {
    helper_job = job;
    const bool oversubscribed = count > processor_count();
    for (int i = 0; i < count - 1; i++) {
        Worker& h = *helpers[i];
        copy_root(h.pos, main.pos);
        h.limits = main.limits;
        // A helper goes on deepening until the main thread stops it: one
        // that ended at the main thread's depth would leave its core idle
        // while the main thread still searches (helpers that pass over
        // iterations reach the depth first).
        h.limits.depth_limit = DEFAULT_DEPTH_LIMIT;
        h.root_end = main.root_end;
        h.root_legal_moves = main.root_legal_moves;
        h.published_nodes.store(0, std::memory_order_relaxed);
        h.yield_at_poll = oversubscribed ? 1 : 0;
    }
    for (int i = 0; i < count - 1; i++) {
        running[started] = start_thread(run_helper, helpers[i]);
        if (running[started] != nullptr) started++;
    }
}

void stop_helpers() {
    if (started == 0) return;
    const int was = stop_search;
    stop_search = 1;
    for (int i = 0; i < started; i++) join_thread(running[i]);
    started = 0;
    stop_search = was;
}

int64_t helper_nodes() {
    int64_t total = 0;
    for (int i = 0; i < count - 1; i++)
        total += helpers[i]->published_nodes.load(std::memory_order_relaxed);
    return total;
}

int64_t searched_nodes(const Worker& main) { return main.nodes + main.qnodes + helper_nodes(); }
