// Edit mode: men placed one by one on the board, as the XBoard edit
// commands and the console's "EDIT" do it.
#pragma once

struct Worker;  // search/search.h

// The edit mode's word buffer, terminating zero included.
inline constexpr int EDIT_WORD_SIZE = 80;

// edit_position() reads blank-separated words from standard input until
// one begins with "." (or the input ends, which counts as "."): "#" empties
// the board, "c" switches the colour being placed, and a man letter with a
// square ("Pe2", "ke8") puts a man of that colour there. The rest of the
// closing word's line is consumed. The result has White to move, no
// castling and an empty history; a position the engine cannot play from
// is answered with "ERROR, POSICION ILEGAL " and the initial position;
// then it returns false. The search limits are the caller's to reset.
bool edit_position(Worker& w);
