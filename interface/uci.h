// The UCI front end: the engine under a UCI interface.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

// uci_loop() answers the "uci" that selected the mode and then serves the
// interface's commands for the rest of the run: options, positions and
// searches with their reports. It never returns: "quit" and the end of the
// input end the program with status 0.
[[noreturn]] void uci_loop(Session& session, Worker& w);

// uci_serve_until_end() serves UCI commands from standard input, from a
// fresh session (default options, the start position, empty tables), and
// returns at the end of the input; "quit" still ends the program.
void uci_serve_until_end(Session& session, Worker& w);
