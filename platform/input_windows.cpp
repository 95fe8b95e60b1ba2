// Windows input checks. In protocol mode standard input is usually a pipe
// from the interface (PeekNamedPipe), sometimes a console (its event
// count); in console mode the runtime library's keyboard check.
#include <conio.h>
#include <windows.h>

#include "platform/platform.h"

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
        // A broken pipe counts as input, so that the search stops and the
        // protocol loop meets the end of its input.
        if (!PeekNamedPipe(input_handle, nullptr, 0, nullptr, &available, nullptr)) return 1;
        return static_cast<int>(available);
    }
    DWORD events = 0;
    GetNumberOfConsoleInputEvents(input_handle, &events);
    return events > 1 ? static_cast<int>(events) : 0;
}

int console_key_hit() { return _kbhit(); }

int protocol_input_waiting() { return input_pending(); }
int console_input_waiting() { return console_key_hit(); }
