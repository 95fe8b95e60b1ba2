// Standard output in WebAssembly: every byte the engine writes goes to the
// host as it is written (the page's Web Worker posts it to the page, the
// node runner writes it to its own standard output), so prompts without a
// line end and flushed lines arrive exactly as on Linux.
#include <emscripten.h>
#include <wasi/api.h>

#include "platform/platform.h"

extern "C" __wasi_errno_t __wasi_fd_write(__wasi_fd_t fd, const __wasi_ciovec_t* iovs,
                                          size_t iovs_len, __wasi_size_t* nwritten) {
    *nwritten = 0;
    if (fd != 1 && fd != 2) return __WASI_ERRNO_BADF;
    for (size_t i = 0; i < iovs_len; i++) {
        if (iovs[i].buf_len == 0) continue;
        // The host's side lives on the runtime's main thread; the writer
        // waits for it, so that the order of the lines holds.
        MAIN_THREAD_EM_ASM({ Module.verdaloOutput($0, $1, $2); }, fd, iovs[i].buf, iovs[i].buf_len);
        *nwritten += static_cast<__wasi_size_t>(iovs[i].buf_len);
    }
    return 0;
}
