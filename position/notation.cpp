/*
 * Both conversions rest on square = 10 * (rank + 1) + file, with files counted from 1.
 */
#include "position/notation.h"

#include "position/state.h"

int square_from_text(const char* text) {
    // Empty text fails the first test, so text[1] stays unread.
    if (text[0] < 'A' || text[0] > 'H' || text[1] < '1' || text[1] > '8') return 0;
    // "E2" gives 5 + 10 * 3 = 35.
    return (text[0] - 'A' + 1) + 10 * (text[1] - '1' + 2);
}

char* square_to_text(int square, char* out) {
    if (!on_board(square)) {
        out[0] = out[1] = '-';
    } else {
        out[0] = static_cast<char>('a' - 1 + square % 10);
        // For 35, '0' - 1 + 3 is '2'.
        out[1] = static_cast<char>('0' - 1 + square / 10);
    }
    out[2] = '\0';
    return out;
}
