// Reading standard input in pieces on Linux: one read of the descriptor.
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

int read_input(char* buffer, int size) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, static_cast<size_t>(size));
        if (got >= 0) return static_cast<int>(got);
        if (errno != EINTR) return 0;
    }
}
