// The line reader of the console and its dialogues.
#include "interface/lineinput.h"

#include <cstdio>

#include "position/notation.h"

char* read_line_upper(const char* prompt, char* buffer, int size, bool* cut) {
    std::fputs(prompt, stdout);
    std::fflush(stdout);

    int len = 0;
    int dropped = 0;
    bool anything = false;
    bool last_kept = false;
    int last = 0;
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
        anything = true;
        last = c;
        last_kept = len < size - 1;
        if (last_kept) buffer[len++] = static_cast<char>(c);
        else dropped++;
    }
    // A carriage return before the line end belongs to the line end.
    if (anything && last == '\r') {
        if (last_kept) len--;
        else dropped--;
    }
    if (size > 0) buffer[len] = '\0';
    if (cut) *cut = dropped > 0;
    if (c == EOF && !anything) return nullptr;

    upper_case(buffer);
    return buffer;
}
