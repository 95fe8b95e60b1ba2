// Square names in coordinate notation.
#pragma once

// square_from_text() reads an upper-case file letter and a rank digit
// ("E2") and gives the square, or 0 when they name none.
int square_from_text(const char* text);

// square_to_text() writes the square's name ("e2") into out, which holds
// three bytes; a square off the board gives "--".
char* square_to_text(int square, char* out);
