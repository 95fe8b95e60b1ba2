// The worker of one test, the one place the tests make a Worker. It holds
// the move list and every per-ply table, too large for a test's stack
// under the sanitizers, so it lives on the heap; *worker is the Worker.
#pragma once

#include <memory>

#include "search/search.h"

class TestWorker {
public:
    Worker& operator*() const { return *worker_; }
    Worker* operator->() const { return worker_.get(); }

private:
    std::unique_ptr<Worker> worker_ = std::make_unique<Worker>();
};
