// What every thread of a search shares beside the hash tables: the stop
// flag that every node reads, and the pool of helper threads with their
// workers (search/threads.h works it). There is one, shared_state, which
// each worker reaches through its `shared` pointer; it is made when the
// program is compiled (nothing runs at start-up to build it). The hash
// tables are module globals of their own: the transposition table in
// search/tt.h, the evaluation cache in eval/cache.h (which the
// evaluation, a layer below, reads), both handled in search/hashtables.h.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

struct Worker;  // search/search.h

inline constexpr int MAX_THREADS = 256;

// A helper: its worker, its thread and the two signals it meets the main
// thread by: go (a search, or quit, is there for it) and done (its search
// ended). quit is written before go is raised and read after it came.
struct HelperThread {
    Worker* worker = nullptr;
    ThreadHandle thread = nullptr;
    SignalHandle go = nullptr, done = nullptr;
    bool quit = false;
};

struct SharedState {
    // Set by the main thread's poll (or when it ends its search), or by
    // any thread's when the node limit is reached: every node of every
    // thread then returns at once.
    std::atomic<int> stop{0};

    // The count of a node limit: the nodes of all threads of the search
    // as each last added its own, and whether the main thread's first
    // iteration (which nothing stops) is over.
    std::atomic<int64_t> counted_nodes{0};
    std::atomic<int> main_past_first_iteration{0};

    // helpers[0 .. count - 1) are the helpers beside the main worker; a
    // helper made stays made (its worker is large, its thread waits), and
    // a lower count leaves the rest waiting. started is the helpers that
    // the running search woke, which the stop waits for; helper_job what
    // they run.
    HelperThread helpers[MAX_THREADS - 1] = {};
    int made = 0;
    int count = 1;
    int started = 0;
    void (*helper_job)(Worker&) = nullptr;

    // How long the helpers took to end after a stop, in milliseconds: the
    // longest of the recent stops, each older one worth a quarter less.
    // With more threads than processors the helpers see the stop only when
    // the system gives each its turn, so a timed search keeps that much of
    // its budget for them (search/think.h, set_search_deadline).
    int stop_wait_ms = 0;
};

extern SharedState shared_state;

// The stop flag by the name the search and the front ends read it by.
inline std::atomic<int>& stop_search = shared_state.stop;
