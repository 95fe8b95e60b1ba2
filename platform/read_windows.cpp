// Reading standard input in pieces on Windows: one ReadFile of the
// standard-input handle, a pipe from the interface or the console.
#include <windows.h>

#include "platform/platform.h"

int read_input(char* buffer, int size) {
    DWORD got = 0;
    // A closed or broken pipe is the end of the input.
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, static_cast<DWORD>(size), &got, nullptr))
        return 0;
    return static_cast<int>(got);
}
