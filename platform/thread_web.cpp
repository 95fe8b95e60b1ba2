// Threads in WebAssembly: emscripten's POSIX threads, each a Web Worker on
// the shared memory. A build without threads (or a page that cannot share
// memory) gets no thread, and the search goes on with the threads it has.
#include <pthread.h>

#include <new>

#include "platform/platform.h"

namespace {
struct ThreadStart {
    void (*body)(void*);
    void* arg;
};

void* run_thread(void* start) {
    const ThreadStart s = *static_cast<ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    s.body(s.arg);
    return nullptr;
}
}  // namespace

ThreadHandle start_thread(void (*body)(void*), void* arg) {
#ifdef __EMSCRIPTEN_PTHREADS__
    auto* start = new (std::nothrow) ThreadStart{body, arg};
    auto* thread = new (std::nothrow) pthread_t;
    if (start != nullptr && thread != nullptr &&
        pthread_create(thread, nullptr, run_thread, start) == 0)
        return thread;
    delete start;
    delete thread;
#else
    (void)body;
    (void)arg;
    (void)run_thread;
#endif
    return nullptr;
}

void join_thread(ThreadHandle thread) {
    auto* t = static_cast<pthread_t*>(thread);
    pthread_join(*t, nullptr);
    delete t;
}
