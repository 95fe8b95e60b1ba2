// Threads on Linux: the C++ library's, which are POSIX threads.
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/platform.h"

ThreadHandle start_thread(void (*body)(void*), void* arg) {
    try {
        return new std::thread(body, arg);
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void join_thread(ThreadHandle thread) {
    auto* t = static_cast<std::thread*>(thread);
    t->join();
    delete t;
}

namespace {

struct Signal {
    std::mutex mutex;
    std::condition_variable raised;
    bool set = false;
};

}  // namespace

SignalHandle make_signal() { return new (std::nothrow) Signal(); }

void raise_signal(SignalHandle signal) {
    auto* s = static_cast<Signal*>(signal);
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->set = true;
    }
    s->raised.notify_one();
}

void wait_signal(SignalHandle signal) {
    auto* s = static_cast<Signal*>(signal);
    std::unique_lock<std::mutex> lock(s->mutex);
    s->raised.wait(lock, [s] { return s->set; });
    s->set = false;
}

void free_signal(SignalHandle signal) { delete static_cast<Signal*>(signal); }

int processor_count() {
    // The affinity mask, not the machine: taskset or a container may give
    // the process fewer processors than the machine has.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void yield_processor() { sched_yield(); }
