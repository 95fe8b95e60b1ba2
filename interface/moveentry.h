// Moves typed by a human or sent by the interface, in coordinate notation.
#pragma once

// enter_move() upper-cases the text in place, finds the move among the
// generated ones and makes it. Returns 1 when the move was made, 0 when it
// was refused. The promotion letters are the console's C, A, T (anything
// else a queen); with protocol_letters the interface's N, B, R are
// understood too.
int enter_move(char* text, bool protocol_letters = false);
