// Linux clock: a monotonic source in milliseconds, so that a change of the
// wall clock can never stretch or cut a search.
#include <time.h>

#include "platform/platform.h"

int32_t now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint32_t ms =
        static_cast<uint32_t>(ts.tv_sec) * 1000u + static_cast<uint32_t>(ts.tv_nsec / 1000000);
    return static_cast<int32_t>(ms);
}
