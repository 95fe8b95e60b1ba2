// The worker of one test, the one place the tests make a Worker. It holds
// the move list and every per-ply table, too large for a test's stack
// under the sanitizers, so it lives on the heap; *worker is the Worker.
#pragma once

#include <memory>

#include "position/position.h"
#include "search/hashtables.h"
#include "search/search.h"

// new_game_with_tables() is a new game as the front ends make it, without
// their limits and modes: the start position with fresh keys, and the hash
// tables allocated the first time and emptied.
inline void new_game_with_tables(Position& pos) {
    new_game(pos);
    allocate_hash_tables();
    clear_hash_tables();
}

class TestWorker {
public:
    Worker& operator*() const { return *worker_; }
    Worker* operator->() const { return worker_.get(); }

private:
    std::unique_ptr<Worker> worker_ = std::make_unique<Worker>();
};
