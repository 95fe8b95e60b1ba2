// Threads in WebAssembly: emscripten's POSIX threads, each a Web Worker on
// the shared memory. A build without threads (or a page that cannot share
// memory) gets no thread, and the search goes on with the threads it has.
#include <pthread.h>
#include <sched.h>
#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/threading.h>
#endif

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

namespace {
struct Signal {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t raised = PTHREAD_COND_INITIALIZER;
    bool set = false;
};
}  // namespace

// The pool's threads wait on these between searches; a build without
// threads has no helpers, so nothing ever waits there.
SignalHandle make_signal() { return new (std::nothrow) Signal(); }

void raise_signal(SignalHandle signal) {
    auto* s = static_cast<Signal*>(signal);
    pthread_mutex_lock(&s->mutex);
    s->set = true;
    pthread_mutex_unlock(&s->mutex);
    pthread_cond_signal(&s->raised);
}

void wait_signal(SignalHandle signal) {
    auto* s = static_cast<Signal*>(signal);
    pthread_mutex_lock(&s->mutex);
    while (!s->set) pthread_cond_wait(&s->raised, &s->mutex);
    s->set = false;
    pthread_mutex_unlock(&s->mutex);
}

void free_signal(SignalHandle signal) { delete static_cast<Signal*>(signal); }

int processor_count() {
#ifdef __EMSCRIPTEN_PTHREADS__
    // navigator.hardwareConcurrency, as the page offers its Threads.
    const int cores = emscripten_num_logical_cores();
    return cores > 0 ? cores : 1;
#else
    return 1;
#endif
}

void yield_processor() { sched_yield(); }
