// Windows clock: milliseconds since the system started, from the
// performance counter. The tick count moves in steps of 10 to 16 ms, too
// coarse for a search that must stop within a few milliseconds of its
// deadline.
#include <windows.h>

#include "platform/platform.h"

int32_t now_ms() {
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const int64_t c = count.QuadPart;
    // Whole seconds and the rest apart, so that nothing overflows.
    const int64_t ms = c / frequency * 1000 + c % frequency * 1000 / frequency;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}
