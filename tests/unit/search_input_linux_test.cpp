// The Linux protocol-mode input check as the search sees it: a line that
// arrives on standard input while the engine thinks ends the search at
// its next poll, the move is still played and the line stays unread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "interface/mode.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "search/think.h"
#include "support/search_fixture.h"
#include "support/session.h"
#include "support/worker.h"

namespace {

TEST(Think, InputArrivingInProtocolModeStopsTheSearch) {
    TestWorker worker;
    Worker& w = *worker;

    start_new_game(test_session(), w);
    load_fen(w, "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1");
    set_xboard_mode(test_session(), 1);
    w.limits.pondering = 0;
    w.limits.ponder_enabled = 0;
    w.poll_input = 1;
    w.limits.time_per_move = 600000;
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const int saved_stdin = dup(0);
    dup2(pipe_ends[0], 0);

    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(write(pipe_ends[1], "ping 7\n", 7), 7);
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string out = think_output(w);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sender.join();

    char waiting[16] = {};
    const ssize_t got = read(0, waiting, sizeof waiting - 1);
    dup2(saved_stdin, 0);
    close(saved_stdin);
    close(pipe_ends[0]);
    close(pipe_ends[1]);

    EXPECT_GE(seconds, 0.19);
    EXPECT_LT(seconds, 10.0) << "the search ran on";
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(w.pos.game_ply, 1) << "the move is still played";
    EXPECT_TRUE(ends_with(out, "  \n")) << out;
    EXPECT_NE(out.rfind("move ", out.size() - 1), std::string::npos);
    EXPECT_EQ(got, 7);
    EXPECT_STREQ(waiting, "ping 7\n") << "the line stays for the loop";
}

}  // namespace
