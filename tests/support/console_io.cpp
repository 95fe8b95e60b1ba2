#include "support/console_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The folder for the input's file: the system's temporary folder.
static std::string temporary_folder() {
#ifdef _WIN32
    for (const char* name : {"TEMP", "TMP"})
        if (const char* dir = std::getenv(name); dir != nullptr && *dir != '\0') return dir;
    return ".";
#else
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
#endif
}

void feed_stdin(const std::string& text) {
    std::string path = temporary_folder() + "/verdalo-stdin-XXXXXX";
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0) << path;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written) unlink(path.c_str());
    ASSERT_TRUE(written) << path;
    // In binary mode, as the program reads its standard input.
#ifdef _WIN32
    // Windows removes no file that is open, so the runtime library opens
    // it as a temporary file ("D"): the system deletes it when the stream
    // is closed, by the next feed_stdin() or at the end of the program,
    // also when the program is ended by force.
    ASSERT_NE(std::freopen(path.c_str(), "rbD", stdin), nullptr) << path;
#else
    FILE* opened = std::freopen(path.c_str(), "rb", stdin);
    unlink(path.c_str());
    ASSERT_NE(opened, nullptr) << path;
#endif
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
