// Linux platform services: the clock, the protocol-mode check on a pipe and
// the console-mode probe on a pipe and on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "interface/console.h"
#include "interface/lineinput.h"
#include "platform/platform.h"

namespace {

// The lower bound sits ten milliseconds under the pause to allow for a coarse clock, the upper one
// is wide for a busy machine. ms_reached() takes the current reading first and the deadline
// second.
TEST(Clock, ReadingsAreMillisecondsAndNeverGoBack) {
    const int32_t start = now_ms();
    timespec pause{0, 120 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const int32_t later = now_ms();
    EXPECT_GE(ms_since(start, later), 110);
    EXPECT_LT(ms_since(start, later), 5000);
    EXPECT_TRUE(ms_reached(later, start));
    EXPECT_FALSE(ms_reached(start, later));
}

// From INT32_MAX - 5 it is five steps to the maximum, one over the wrap and four more: ten. A
// plain comparison would put the later reading first. A deadline equal to the reading counts as
// reached.
TEST(Clock, ComparisonsHoldAcrossTheWrap) {
    const int32_t before = INT32_MAX - 5;
    const int32_t after = INT32_MIN + 4;  // ten milliseconds later, wrapped
    EXPECT_EQ(ms_since(before, after), 10);
    EXPECT_TRUE(ms_reached(after, before));
    EXPECT_FALSE(ms_reached(before, after));
    EXPECT_TRUE(ms_reached(-3, -3));
}

// Puts descriptor fd in the place of standard input for one test and
// restores the old one afterwards.
class StandardInputFrom {
public:
    // The duplicate keeps the old input open while dup2() replaces it. clearerr() drops the
    // end-of-file and error marks but not text already buffered, so a test should read every line
    // it wrote.
    explicit StandardInputFrom(int fd) : saved_(dup(STDIN_FILENO)) {
        dup2(fd, STDIN_FILENO);
        std::clearerr(stdin);
    }
    ~StandardInputFrom() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        std::clearerr(stdin);
    }

private:
    int saved_;
};

void write_all(int fd, const char* text) {
    ASSERT_EQ(write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
}

// Returns the next line in upper case, or a marker at the end of input. Flushing first keeps
// earlier output out of the capture, which swallows whatever the reader prints.
std::string read_line() {
    char line[CONSOLE_LINE_SIZE];
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    const char* got = read_line_upper("", line, CONSOLE_LINE_SIZE);
    ::testing::internal::GetCapturedStdout();
    return got ? line : "<end of input>";
}

// Gives each test a fresh pipe: ends_[0] is read, ends_[1] is written. A test that closes the
// write end sets it to -1, so that TearDown() does not close that number again.
class Pipes : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(30);  // a probe that blocks fails the test instead of hanging it
        ASSERT_EQ(pipe(ends_), 0);
    }
    void TearDown() override {
        close(ends_[0]);
        if (ends_[1] >= 0) close(ends_[1]);
        // Without this the pending alarm would end the whole process during a later test.
        alarm(0);
    }
    int ends_[2] = {-1, -1};
};

TEST_F(Pipes, InputWaitingSeesDataAndTheEndOfInput) {
    StandardInputFrom in(ends_[0]);
    EXPECT_EQ(input_waiting(), 0);
    write_all(ends_[1], "ping 1\n");
    EXPECT_EQ(input_waiting(), 1);
    EXPECT_EQ(read_line(), "PING 1");
    EXPECT_EQ(input_waiting(), 0);
    close(ends_[1]);
    ends_[1] = -1;
    EXPECT_EQ(input_waiting(), 1) << "the end of input is news for the loop too";
}

TEST_F(Pipes, ALineTheStreamTookInWithTheOneBeforeIsWaitingInput) {
    StandardInputFrom in(ends_[0]);
    write_all(ends_[1], "time 100\nping 2\n");
    EXPECT_EQ(read_line(), "TIME 100");
    EXPECT_EQ(input_waiting(), 0) << "the pipe is empty: the stream holds the rest";
    // The rest is "ping 2" and its line end, 6 + 1 = 7 characters. Only a check of both pipe and
    // buffer notices it.
    EXPECT_EQ(input_buffered(), 7);
    EXPECT_EQ(protocol_input_waiting(), 1);
    EXPECT_EQ(read_line(), "PING 2");
    EXPECT_EQ(input_buffered(), 0);
    EXPECT_EQ(protocol_input_waiting(), 0);
}

TEST_F(Pipes, KeyWaitingLeavesTheCharacterAndTheStreamUsable) {
    StandardInputFrom in(ends_[0]);
    EXPECT_EQ(key_waiting(), 0);
    EXPECT_FALSE(std::feof(stdin));
    EXPECT_FALSE(std::ferror(stdin));
    // O_NONBLOCK belongs to the open file, not to one descriptor. Left set, it would make a later
    // read on an empty pipe fail instead of wait.
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
    write_all(ends_[1], "e2e4\n");
    EXPECT_EQ(key_waiting(), 1);
    EXPECT_EQ(key_waiting(), 1) << "asking again loses nothing";
    EXPECT_EQ(read_line(), "E2E4");
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
}

// The test holds both sides of a terminal: the master acts as the keyboard and screen, the slave
// becomes standard input. TearDown() also runs after a skip, hence the checks for -1.
class PseudoTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(30);
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0) GTEST_SKIP() << "no pseudo-terminals here: " << std::strerror(errno);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
    }
    void TearDown() override {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
        alarm(0);
    }
    // Types text at the terminal and waits until the terminal has taken it
    // in, which its echo shows.
    void type(const char* text) {
        write_all(master_, text);
        std::string echoed;
        // Waits for the last character of the text, so the text must not be empty and echo must be
        // on. The echo may arrive in pieces.
        while (echoed.find(text[std::strlen(text) - 1]) == std::string::npos) {
            pollfd p{master_, POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 10000), 1) << "no echo from the terminal";
            char c[64];
            const ssize_t n = read(master_, c, sizeof c);
            ASSERT_GT(n, 0);
            echoed.append(c, static_cast<size_t>(n));
        }
    }
    // A probe may have to switch these modes for a moment; this shows that they are back.
    bool line_mode_with_echo() {
        termios t;
        if (tcgetattr(slave_, &t) != 0) return false;
        return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    }
    int master_ = -1;
    int slave_ = -1;
};

TEST_F(PseudoTerminal, ATypedCharacterIsReportedAndStaysReadable) {
    StandardInputFrom in(slave_);
    ASSERT_TRUE(line_mode_with_echo());
    // In line mode the terminal holds back a character until the line ends, so an ordinary poll
    // would see nothing here. The "k" must also survive the probe, to come out later as part of
    // "KEY".
    type("k");  // a key pressed while the engine thinks, no line end yet
    EXPECT_EQ(key_waiting(), 1);
    EXPECT_TRUE(line_mode_with_echo());
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
    type("ey\n");
    EXPECT_EQ(read_line(), "KEY");
}

TEST_F(PseudoTerminal, AnEmptyProbeLeavesTheTerminalAsItWas) {
    StandardInputFrom in(slave_);
    EXPECT_EQ(key_waiting(), 0);
    EXPECT_TRUE(line_mode_with_echo());
    EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_FALSE(std::feof(stdin));
    EXPECT_FALSE(std::ferror(stdin));
    type("e2e4\n");
    EXPECT_EQ(read_line(), "E2E4");
}

TEST_F(PseudoTerminal, AWholeTypedLineIsReportedToo) {
    StandardInputFrom in(slave_);
    type("go\n");
    EXPECT_EQ(key_waiting(), 1);
    EXPECT_EQ(read_line(), "GO");
    // Reading the line must also use up its line end, or this would still report a key.
    EXPECT_EQ(key_waiting(), 0);
}

}  // namespace
