// What every front end does to the game besides playing moves: giving the
// move to the other side, taking a move back, and the way out of the
// program. The console, the XBoard loop and the UCI loop share these and
// call none of each other.
#pragma once

// set_side_to_move() gives the move to the other side without a move being
// made: the en passant square belonged to the last move and goes, and the
// key is rebuilt for the new side.
void set_side_to_move(int new_side);

// take_back_move() takes back the last move of the game (the caller makes
// sure there is one). The side that made it is read from the man on its
// destination, so the take-back stays right after the side to move was
// switched by hand.
void take_back_move();

// exit_program() releases the hash tables and ends the program with status 0,
// the normal end.
[[noreturn]] void exit_program();
