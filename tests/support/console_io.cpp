/*
 * Swaps the process's standard input for a temporary file and collects what an action prints, so a
 * test can script one side of a dialogue and compare the other.
 */
#include "support/console_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void feed_stdin(const std::string& text) {
    char path[] = "/tmp/verdalo-stdin-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    ASSERT_NE(std::freopen(path, "r", stdin), nullptr);
    // The open stream keeps the file readable after its name is gone.
    unlink(path);
}

std::string captured_output(const std::function<void()>& action) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

std::string remaining_stdin() {
    std::string rest;
    for (int c; (c = std::getchar()) != EOF;) rest.push_back(static_cast<char>(c));
    return rest;
}
