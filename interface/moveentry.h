// Moves typed by a human or sent by the interface, in coordinate notation.
#pragma once

struct Worker;  // search/search.h

// enter_move() upper-cases the text in place, finds the move among the
// generated ones and makes it. Returns 1 when the move was made, 0 when it
// was refused (no such move, a move that leaves the mover's king attacked,
// which is announced with "Rey blanco/negro en .. en jaque"). A game that
// has filled its record forgets its oldest moves. The promotion letters are the
// console's C, A, T (anything else a queen); with protocol_letters the
// interface's N, B, R are understood too. Characters after the fifth are
// not read.
int enter_move(Worker& w, char* text, bool protocol_letters = false);
