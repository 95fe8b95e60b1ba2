// The helper workers and their threads: a pool whose threads are started
// with their workers and wait between searches, so that a search with
// many threads does not begin by starting them all, nor end by waiting
// for them all to end. The pool is the shared state's (search/shared.h).
#include "search/threads.h"

#include <algorithm>
#include <new>

#include "platform/platform.h"
#include "position/position.h"
#include "search/search.h"

SharedState shared_state;

namespace {

struct HelperStart {
    SharedState* shared;
    HelperThread* helper;
};

void helper_loop(void* start) {
    const HelperStart s = *static_cast<HelperStart*>(start);
    delete static_cast<HelperStart*>(start);
    HelperThread& h = *s.helper;
    for (;;) {
        wait_signal(h.go);
        if (h.quit) return;
        s.shared->helper_job(*h.worker);
        raise_signal(h.done);
    }
}

// Gives back what a helper that could not be made whole took.
void release(HelperThread& h) {
    if (h.go != nullptr) free_signal(h.go);
    if (h.done != nullptr) free_signal(h.done);
    delete h.worker;
    h = HelperThread();
}

// A helper takes the root moves after the first from its own place in the
// list, the helpers spread evenly over it: helper k of a search of n
// threads starts k/n of the way along and wraps round. Each thread then
// leaves in the table the results of other moves than the main thread is
// busy with, which the main thread finds when it comes to them, instead
// of every thread walking the root in the same order one just behind
// another. The move at index 0, the main thread's first, stays first: it
// is the one to beat, and its score sets the window for the rest.
void spread_root_moves(Worker& h, int threads) {
    const int rest = h.root_end - 1;
    if (rest < 2) return;
    const int shift = static_cast<int>(static_cast<int64_t>(h.thread_index) * rest / threads);
    std::rotate(&h.pos.move_list[1], &h.pos.move_list[1 + shift], &h.pos.move_list[h.root_end]);
}

}  // namespace

bool set_thread_count(int n) {
    SharedState& shared = shared_state;
    if (n < 1 || n > MAX_THREADS) return false;
    while (shared.made < n - 1) {
        HelperThread& h = shared.helpers[shared.made];
        h.worker = new (std::nothrow) Worker();
        if (h.worker != nullptr) {
            h.worker->thread_index = shared.made + 1;
            h.worker->shared = &shared;
            h.go = make_signal();
            h.done = make_signal();
        }
        auto* start = new (std::nothrow) HelperStart{&shared, &h};
        if (h.worker == nullptr || h.go == nullptr || h.done == nullptr || start == nullptr) {
            delete start;
            release(h);
            return false;
        }
        // A helper that gets no thread stays idle in every search.
        h.thread = start_thread(helper_loop, start);
        if (h.thread == nullptr) delete start;
        shared.made++;
    }
    if (shared.count != n) shared.stop_wait_ms = 0;
    shared.count = n;
    return true;
}

int thread_count() { return shared_state.count; }

void start_helpers(const Worker& main, void (*job)(Worker&)) {
    SharedState& shared = *main.shared;
    shared.helper_job = job;
    const bool oversubscribed = shared.count > processor_count();
    for (int i = 0; i < shared.count - 1; i++) {
        Worker& h = *shared.helpers[i].worker;
        copy_root(h.pos, main.pos);
        h.limits = main.limits;
        h.root_end = main.root_end;
        h.root_legal_moves = main.root_legal_moves;
        spread_root_moves(h, shared.count);
        h.published_nodes.store(0, std::memory_order_relaxed);
        h.yield_at_poll = oversubscribed ? 1 : 0;
    }
    // The helpers with a thread are the first ones: the count of them
    // started is where the waiting ends.
    shared.started = 0;
    for (int i = 0; i < shared.count - 1 && shared.helpers[i].thread != nullptr; i++) {
        raise_signal(shared.helpers[i].go);
        shared.started++;
    }
}

void stop_helpers() {
    SharedState& shared = shared_state;
    if (shared.started == 0) return;
    const int was = shared.stop;
    shared.stop = 1;
    const int32_t asked = now_ms();
    for (int i = 0; i < shared.started; i++) wait_signal(shared.helpers[i].done);
    const int took = ms_since(asked, now_ms());
    shared.stop_wait_ms = std::max(took, shared.stop_wait_ms - shared.stop_wait_ms / 4);
    shared.started = 0;
    shared.stop = was;
}

int64_t helper_nodes() {
    const SharedState& shared = shared_state;
    int64_t total = 0;
    for (int i = 0; i < shared.count - 1; i++)
        total += shared.helpers[i].worker->published_nodes.load(std::memory_order_relaxed);
    return total;
}

int64_t searched_nodes(const Worker& main) { return main.nodes + main.qnodes + helper_nodes(); }
