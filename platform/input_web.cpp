// Standard input in WebAssembly. There is no terminal or pipe: the host
// (the page's Web Worker, or the node runner) hands the engine's input in
// through verdalo_input(), as a GUI writes to a pipe, and the engine reads
// it as its standard input. So the console, the XBoard protocol and UCI
// read it exactly as on Linux, and the checks for waiting input look into
// the same queue.
#include <emscripten.h>
#include <wasi/api.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/platform.h"

namespace {
std::mutex input_lock;
std::condition_variable input_came;
std::string queued;   // bytes handed in and not read yet
bool closed = false;  // the host ended the input

bool queue_holds_input() {
    std::lock_guard<std::mutex> hold(input_lock);
    return !queued.empty();
}

// Whether a read would return at once: input is queued, or the input has
// ended (a read then gives 0, as a pipe's end is readable on Linux).
bool read_would_return() {
    std::lock_guard<std::mutex> hold(input_lock);
    return closed || !queued.empty();
}
}  // namespace

#ifndef __EMSCRIPTEN_PTHREADS__
// Without threads the engine runs on the host's own thread: a read with
// nothing queued hands the thread back to the host until input comes.
EM_ASYNC_JS(void, wait_for_host_input, (), { await Module.verdaloInputCame(); });
#endif

// The host's side: bytes of input, and the end of the input.
extern "C" EMSCRIPTEN_KEEPALIVE void verdalo_input(const char* bytes, int size) {
    {
        std::lock_guard<std::mutex> hold(input_lock);
        if (size > 0) queued.append(bytes, static_cast<size_t>(size));
    }
    input_came.notify_all();
}

extern "C" EMSCRIPTEN_KEEPALIVE void verdalo_input_end() {
    {
        std::lock_guard<std::mutex> hold(input_lock);
        closed = true;
    }
    input_came.notify_all();
}

int read_input(char* buffer, int size) {
    std::unique_lock<std::mutex> hold(input_lock);
#ifdef __EMSCRIPTEN_PTHREADS__
    input_came.wait(hold, [] { return closed || !queued.empty(); });
#else
    while (!closed && queued.empty()) {
        hold.unlock();
        wait_for_host_input();
        hold.lock();
    }
#endif
    const size_t got = std::min(queued.size(), static_cast<size_t>(size > 0 ? size : 0));
    std::memcpy(buffer, queued.data(), got);
    queued.erase(0, got);
    return static_cast<int>(got);
}

// The C library reads every descriptor through this call; descriptor 0 is
// the host's input, and the engine opens no other.
extern "C" __wasi_errno_t __wasi_fd_read(__wasi_fd_t fd, const __wasi_iovec_t* iovs,
                                         size_t iovs_len, __wasi_size_t* nread) {
    *nread = 0;
    if (fd != 0) return __WASI_ERRNO_BADF;
    for (size_t i = 0; i < iovs_len; i++) {
        if (iovs[i].buf_len == 0) continue;
        // The first piece waits for input; the others take only what is
        // there already.
        if (*nread > 0 && !queue_holds_input()) break;
        const int got =
            read_input(reinterpret_cast<char*>(iovs[i].buf), static_cast<int>(iovs[i].buf_len));
        *nread += static_cast<__wasi_size_t>(got);
        if (got == 0 || got < static_cast<int>(iovs[i].buf_len)) break;
    }
    return 0;
}

int input_waiting() { return read_would_return(); }

// The console's probe: a typed character waits in the queue or in the
// stream (the end of the input is none, as at a terminal).
int key_waiting() { return input_buffered() > 0 || queue_holds_input(); }

// The engine is about to read: the host starts to hand its input in (node's
// runner opens its standard input only then, so that the bench, which
// reads none, ends by itself).
void prepare_standard_input() {
    MAIN_THREAD_ASYNC_EM_ASM({ Module.verdaloListen(); });
}

// The C library (musl) keeps a stream's unread bytes between its read
// position and read end, the first fields after the flags.
int input_buffered() {
    struct StreamStart {
        unsigned flags;
        unsigned char *read_position, *read_end;
    };
    const auto* s = reinterpret_cast<const StreamStart*>(stdin);
    return s != nullptr ? static_cast<int>(s->read_end - s->read_position) : 0;
}

int protocol_input_waiting() { return input_buffered() > 0 || input_waiting(); }
int console_input_waiting() { return key_waiting(); }
