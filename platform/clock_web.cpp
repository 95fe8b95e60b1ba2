// The web clock: the page's monotonic clock (performance.now), which a
// change of the wall clock never moves.
#include <emscripten.h>

#include "platform/platform.h"

int32_t now_ms() {
    const double ms = emscripten_get_now();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}
