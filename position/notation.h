// Square names in coordinate notation.
#pragma once

// square_from_text() reads an upper-case file letter and a rank digit
// ("E2") and gives the square, or 0 when they name none.
int square_from_text(const char* text);

// square_to_text() writes the square's name ("e2") into out, which holds
// three bytes; a square off the board gives "--".
char* square_to_text(int square, char* out);

// upper_case() turns the letters a to z into capitals and leaves every
// other byte as it is, the way every line the engine reads is compared.
inline char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline void upper_case(char* text) {
    for (; *text; text++) *text = upper_case(*text);
}
