// The threads and signals of both builds, which the helper pool is made
// of: a signal raised before anyone waits is kept, one wait clears it, and
// two threads that hand a turn back and forth by signals lose none.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/platform.h"

namespace {

TEST(Signal, RaisedBeforeTheWaitIsKeptAndOneWaitClearsIt) {
    SignalHandle s = make_signal();
    ASSERT_NE(s, nullptr);
    raise_signal(s);
    raise_signal(s);  // a second raise while set changes nothing
    wait_signal(s);   // returns at once: the signal was kept
    // Cleared now: the other thread's raise is what ends the next wait.
    struct Late {
        SignalHandle signal;
        std::atomic<int> raised{0};
    } late{s};
    ThreadHandle t = start_thread(
        [](void* p) {
            auto* l = static_cast<Late*>(p);
            l->raised.store(1);
            raise_signal(l->signal);
        },
        &late);
    ASSERT_NE(t, nullptr);
    wait_signal(s);
    EXPECT_EQ(late.raised.load(), 1);
    join_thread(t);
    free_signal(s);
}

TEST(Signal, TwoThreadsHandATurnBackAndForth) {
    struct Turns {
        SignalHandle ping, pong;
        int count = 0;  // written by each side in its turn only
    } turns{make_signal(), make_signal()};
    ASSERT_NE(turns.ping, nullptr);
    ASSERT_NE(turns.pong, nullptr);
    constexpr int ROUNDS = 2000;
    ThreadHandle t = start_thread(
        [](void* p) {
            auto* tr = static_cast<Turns*>(p);
            for (int i = 0; i < ROUNDS; i++) {
                wait_signal(tr->ping);
                tr->count++;
                raise_signal(tr->pong);
            }
        },
        &turns);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < ROUNDS; i++) {
        raise_signal(turns.ping);
        wait_signal(turns.pong);
        ASSERT_EQ(turns.count, i + 1);
    }
    join_thread(t);
    free_signal(turns.ping);
    free_signal(turns.pong);
}

TEST(Processors, AtLeastOne) { EXPECT_GE(processor_count(), 1); }

}  // namespace
