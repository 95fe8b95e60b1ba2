// Threads on Linux: the C++ library's, which are POSIX threads.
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
