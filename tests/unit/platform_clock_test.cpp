// The millisecond clock of both builds: fine enough for a deadline that
// must be seen within a few milliseconds.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

TEST(Clock, MovesInStepsOfAboutAMillisecond) {
    // A clock that moves in steps of 10 to 16 ms (the Windows tick count)
    // would let a search overrun its deadline by as much. The smallest of
    // several steps is taken, since the process may lose the processor
    // between two readings.
    int32_t smallest = 1000;
    for (int step = 0; step < 20; step++) {
        const int32_t start = now_ms();
        int32_t later = start;
        for (int spins = 0; later == start && spins < 100000000; spins++) later = now_ms();
        EXPECT_GT(ms_since(start, later), 0);
        if (ms_since(start, later) < smallest) smallest = ms_since(start, later);
    }
    EXPECT_LE(smallest, 2);
}

TEST(Clock, NeverRunsBackwards) {
    int32_t last = now_ms();
    for (int i = 0; i < 100000; i++) {
        const int32_t now = now_ms();
        ASSERT_GE(ms_since(last, now), 0);
        last = now;
    }
}

}  // namespace
