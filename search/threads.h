// The helper threads of a search (lazy SMP): beside the main thread, which
// owns the clock, the input and the move, each helper searches the same
// root with its own worker on the shared hash tables, so that the main
// thread finds more of its tree in the table. The console and the XBoard
// protocol search on one thread; UCI's "Threads" sets the count.
#pragma once

#include <cstdint>

#include "search/shared.h"

// set_thread_count() makes the workers of count threads in all (1 to
// MAX_THREADS), and starts the helpers' threads, which wait for searches;
// between searches only. It returns false, keeping the count it had, when
// the memory for the workers cannot be had.
bool set_thread_count(int count);
int thread_count();

// start_helpers() hands each helper a copy of the main worker's root (its
// position, its root moves and their counts) and wakes its thread to run
// job(helper). Helper k of n threads gets the root moves after the first
// turned round to start k/n of the way along them, so that the threads
// begin on different moves. A helper that got no thread stays idle.
void start_helpers(const Worker& main, void (*job)(Worker& helper));

// stop_helpers() stops the helpers' search (stop_search, which every node
// reads) and waits until each has ended its job; stop_search is left as
// it was. Nothing happens when no helper runs.
void stop_helpers();

// searched_nodes() is the nodes of the search so far on all threads: the
// main worker's own and what the helpers have reported.
int64_t searched_nodes(const Worker& main);

// helper_nodes() is the nodes that the running (or last) helpers have
// searched, as they report them every few thousand nodes.
int64_t helper_nodes();
