// Linux input checks: select with a zero timeout in protocol mode, and in
// console mode a one-character probe of the terminal that puts the
// character back for the line reader.
#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.h"

int input_waiting() {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    timeval no_wait{0, 0};
    return select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &no_wait) > 0 &&
           FD_ISSET(STDIN_FILENO, &readable);
}

int key_waiting() {
    termios saved, probe;
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        probe = saved;
        probe.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &probe);
    }
    // Without the descriptor's flags the read could block, so there is no
    // probe then.
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    const int c = flags == -1 || fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK) == -1
                      ? EOF
                      : std::getchar();
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (flags != -1) fcntl(STDIN_FILENO, F_SETFL, flags);
    if (c == EOF) {
        // Nothing there: clear the error or end-of-file mark of the empty
        // read so that the next line read still works.
        std::clearerr(stdin);
        return 0;
    }
    std::ungetc(c, stdin);
    return 1;
}

// select() sees every kind of input: pipes, terminals and files.
void prepare_standard_input() {}

// glibc's stream keeps its unread bytes between these two pointers.
int input_buffered() {
    return stdin != nullptr ? static_cast<int>(stdin->_IO_read_end - stdin->_IO_read_ptr) : 0;
}

int protocol_input_waiting() { return input_buffered() > 0 || input_waiting(); }
// The probe reads through the stream, so it sees what the stream holds.
int console_input_waiting() { return key_waiting(); }
