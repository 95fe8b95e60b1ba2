// Console colours on Windows. Text already buffered must reach the
// console before the attribute changes, or it would take the new colour.
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

void (*text_colour_hook)(int attribute);

void set_text_colour(int attribute) {
    std::fflush(stdout);
    if (text_colour_hook) {
        text_colour_hook(attribute);
        return;
    }
    SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), static_cast<WORD>(attribute));
}
