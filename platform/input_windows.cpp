// Windows input checks. In protocol mode standard input is a pipe of the
// program's own (see prepare_standard_input()) or a console (its event
// count); in console mode the runtime library's keyboard check.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

// ---- The relay -----------------------------------------------------------
//
// Only a Windows pipe can be asked how much it holds (PeekNamedPipe). The
// standard input the program is given is often something else: a file, or,
// when a Linux interface starts the program under wine, a host pipe that
// wine hands over as a plain file, on which the peek fails. Such an input
// is relayed, from the first moment on, by a thread of its own into an
// anonymous pipe, and that pipe's read end becomes standard input for every
// reader (the stdin stream and ReadFile alike), so that the input check
// always looks into a Windows pipe. The end of the original input closes
// the pipe, which its reader then meets as the end of the input.

// The relay's blocks and the pipe's size: a line of a long game in one go.
static constexpr DWORD RELAY_BLOCK = 1 << 16;

static HANDLE relay_source;  // the standard input the program was given
static HANDLE relay_sink;    // the write end of the program's own pipe

static DWORD WINAPI relay_input(LPVOID) {
    static char block[RELAY_BLOCK];
    DWORD got = 0;
    // A read that gives nothing is the end of the input, as the C runtime
    // takes it too.
    while (ReadFile(relay_source, block, RELAY_BLOCK, &got, nullptr) && got > 0) {
        DWORD done = 0;
        while (done < got) {
            DWORD put = 0;
            if (!WriteFile(relay_sink, block + done, got - done, &put, nullptr)) {
                // Nobody reads any more.
                CloseHandle(relay_sink);
                return 0;
            }
            done += put;
        }
    }
    CloseHandle(relay_sink);
    return 0;
}

// Descriptor 0 reads in binary mode, as on Linux. In text mode the runtime
// library takes a Ctrl-Z byte (0x1A) for the end of the input, wherever it
// stands, and ends the game; an interface can send one by mistake, a user
// can paste one. Binary mode also keeps "\r\n" as it came: every line
// reader takes a carriage return before the line end as part of the line
// end, as it does on Linux.
static void read_standard_input_in_binary() { _setmode(0, _O_BINARY); }

static void relay_standard_input() {
    const HANDLE given = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    // A console keeps its own check; a missing input needs no relay either.
    if (given == nullptr || given == INVALID_HANDLE_VALUE || GetConsoleMode(given, &mode)) return;

    // The runtime library closes the given handle when descriptor 0 is
    // replaced, so the relay reads a copy of its own.
    const HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, given, process, &relay_source, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return;
    HANDLE reader;
    if (!CreatePipe(&reader, &relay_sink, nullptr, RELAY_BLOCK)) {
        CloseHandle(relay_source);
        return;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(reader), _O_RDONLY | _O_BINARY);
    const HANDLE thread =
        fd < 0 ? nullptr : CreateThread(nullptr, 0, relay_input, nullptr, 0, nullptr);
    if (thread == nullptr) {
        if (fd >= 0) _close(fd);
        else CloseHandle(reader);
        CloseHandle(relay_sink);
        CloseHandle(relay_source);
        return;
    }
    CloseHandle(thread);
    if (fd != 0) {
        _dup2(fd, 0);
        _close(fd);
    }
    // The standard handle is the same pipe, for the readers that take the
    // handle (read_input()) and for the input check.
    SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(0)));
}

void prepare_standard_input() {
    relay_standard_input();
    read_standard_input_in_binary();
}

// ---- The checks ----------------------------------------------------------

static bool input_initialised = false;
static HANDLE input_handle;
static bool input_is_pipe;

int input_pending() {
    if (!input_initialised) {
        input_initialised = true;
        input_handle = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode;
        input_is_pipe = !GetConsoleMode(input_handle, &mode);
        if (!input_is_pipe) {
            SetConsoleMode(input_handle,
                           mode & ~static_cast<DWORD>(ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT));
            FlushConsoleInputBuffer(input_handle);
        }
    }
    if (input_is_pipe) {
        DWORD available = 0;
        if (!PeekNamedPipe(input_handle, nullptr, 0, nullptr, &available, nullptr)) {
            // A broken pipe (the interface closed it, or the relay met the
            // end of the input) counts as input, so that the search stops
            // and the protocol loop meets the end of its input. Any other
            // failure says nothing about input: an input that cannot be
            // peeked at is no input waiting.
            return GetLastError() == ERROR_BROKEN_PIPE ? 1 : 0;
        }
        return static_cast<int>(available);
    }
    DWORD events = 0;
    GetNumberOfConsoleInputEvents(input_handle, &events);
    return events > 1 ? static_cast<int>(events) : 0;
}

int console_key_hit() { return _kbhit(); }

// The Microsoft C runtime's stream keeps the count of its unread bytes in
// the open.
int input_buffered() { return stdin != nullptr && stdin->_cnt > 0 ? stdin->_cnt : 0; }

int protocol_input_waiting() { return input_buffered() > 0 || input_pending() != 0; }
// The console-mode check looks at the console alone, as it always has: a
// console hands the stream one line per read, so nothing waits in the
// stream there, and with any other input the check has never seen lines.
int console_input_waiting() { return console_key_hit(); }
