// The clock that the thinking lines and the statistics read.
#pragma once

#include <cstdint>

// thinking_clock is the clock the thinking lines and the statistics read
// for their elapsed time; tests point it at a fixed reading. The node poll
// and the budget rules always read now_ms() itself.
extern int32_t (*thinking_clock)();
