// Threads on Windows: the system's own, so that the program needs no
// threading library beside KERNEL32.
#include <windows.h>

#include "platform/platform.h"

namespace {

struct ThreadStart {
    void (*body)(void*);
    void* arg;
};

DWORD WINAPI run_thread(LPVOID start) {
    const ThreadStart s = *static_cast<ThreadStart*>(start);
    delete static_cast<ThreadStart*>(start);
    s.body(s.arg);
    return 0;
}

}  // namespace

ThreadHandle start_thread(void (*body)(void*), void* arg) {
    auto* start = new ThreadStart{body, arg};
    HANDLE h = CreateThread(nullptr, 0, run_thread, start, 0, nullptr);
    if (h == nullptr) delete start;
    return h;
}

void join_thread(ThreadHandle thread) {
    WaitForSingleObject(static_cast<HANDLE>(thread), INFINITE);
    CloseHandle(static_cast<HANDLE>(thread));
}

// An auto-reset event: a wait that it ends clears it.
SignalHandle make_signal() { return CreateEventW(nullptr, FALSE, FALSE, nullptr); }

void raise_signal(SignalHandle signal) { SetEvent(static_cast<HANDLE>(signal)); }

void wait_signal(SignalHandle signal) {
    WaitForSingleObject(static_cast<HANDLE>(signal), INFINITE);
}

void free_signal(SignalHandle signal) { CloseHandle(static_cast<HANDLE>(signal)); }

int processor_count() {
    const DWORD n = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return n > 0 ? static_cast<int>(n) : 1;
}

void yield_processor() { SwitchToThread(); }
