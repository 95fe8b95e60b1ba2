// The helper workers and their threads: a pool whose threads are started
// with their workers and wait between searches, so that a search with
// many threads does not begin by starting them all, nor end by waiting
// for them all to end.
#include "search/threads.h"

#include <new>

#include "platform/platform.h"
#include "position/position.h"
#include "search/search.h"

namespace {

// A helper: its worker, its thread and the two signals it meets the main
// thread by: go (a search, or quit, is there for it) and done (its search
// ended). quit is written before go is raised and read after it came.
struct Helper {
    Worker* worker = nullptr;
    ThreadHandle thread = nullptr;
    SignalHandle go = nullptr, done = nullptr;
    bool quit = false;
};

// helpers[0 .. count - 1) are the helpers beside the main worker; a helper
// made stays made (its worker is large, its thread waits), and a lower
// count leaves the rest waiting.
Helper helpers[MAX_THREADS - 1];
int made = 0;
int count = 1;
// The helpers that the running search started, which stop_helpers()
// waits for.
int started = 0;
void (*helper_job)(Worker&) = nullptr;

void helper_loop(void* helper) {
    Helper& h = *static_cast<Helper*>(helper);
    for (;;) {
        wait_signal(h.go);
        if (h.quit) return;
        helper_job(*h.worker);
        raise_signal(h.done);
    }
}

// Gives back what a helper that could not be made whole took.
void release(Helper& h) {
    if (h.go != nullptr) free_signal(h.go);
    if (h.done != nullptr) free_signal(h.done);
    delete h.worker;
    h = Helper();
}

}  // namespace

bool set_thread_count(int n) {
    if (n < 1 || n > MAX_THREADS) return false;
    while (made < n - 1) {
        Helper& h = helpers[made];
        h.worker = new (std::nothrow) Worker();
        if (h.worker != nullptr) {
            h.worker->thread_index = made + 1;
            h.go = make_signal();
            h.done = make_signal();
        }
        if (h.worker == nullptr || h.go == nullptr || h.done == nullptr) {
            release(h);
            return false;
        }
        // A helper that gets no thread stays idle in every search.
        h.thread = start_thread(helper_loop, &h);
        made++;
    }
    count = n;
    return true;
}

int thread_count() { return count; }

void start_helpers(const Worker& main, void (*job)(Worker&)) {
    helper_job = job;
    const bool oversubscribed = count > processor_count();
    for (int i = 0; i < count - 1; i++) {
        Worker& h = *helpers[i].worker;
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
    // The helpers with a thread are the first ones: the count of them
    // started is where the waiting ends.
    started = 0;
    for (int i = 0; i < count - 1 && helpers[i].thread != nullptr; i++) {
        raise_signal(helpers[i].go);
        started++;
    }
}

void stop_helpers() {
    if (started == 0) return;
    const int was = stop_search;
    stop_search = 1;
    for (int i = 0; i < started; i++) wait_signal(helpers[i].done);
    started = 0;
    stop_search = was;
}

int64_t helper_nodes() {
    int64_t total = 0;
    for (int i = 0; i < count - 1; i++)
        total += helpers[i].worker->published_nodes.load(std::memory_order_relaxed);
    return total;
}

int64_t searched_nodes(const Worker& main) { return main.nodes + main.qnodes + helper_nodes(); }
