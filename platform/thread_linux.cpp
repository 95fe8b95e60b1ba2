// Threads on Linux: the C++ library's, which are POSIX threads.
#include <sched.h>
#include <unistd.h>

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

int processor_count() {
    // The affinity mask, not the machine: taskset or a container may give
    // the process fewer processors than the machine has.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void yield_processor() { sched_yield(); }
