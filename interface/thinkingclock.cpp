// The thinking clock, the system's clock unless a test sets another.
#include "interface/thinkingclock.h"

#include "platform/platform.h"

int32_t (*thinking_clock)() = now_ms;
