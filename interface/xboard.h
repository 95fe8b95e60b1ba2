// The XBoard protocol loop: the engine's side of a graphical interface.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

// xboard_loop() serves the interface's commands line by line: the
// handshake, the clock, set-up, the moves of the game, and the engine's own
// moves when it is its turn. It returns at the end of its input; "quit"
// ends the program.
void xboard_loop(Session& s, Worker& w);
