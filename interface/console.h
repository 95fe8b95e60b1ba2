// The console: the loop that obeys the commands a human types.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

// The console line buffer, terminating zero included.
inline constexpr int CONSOLE_LINE_SIZE = 80;

// The protocols whose first line the console may read: the interface that
// sends it is then served by that protocol's loop (main() starts it).
enum class Protocol { none, xboard, uci };

// console_command() obeys one upper-cased console line: a command word of
// the console or else a move. "Q", "QUIT" and "EXIT" do not return;
// "XBOARD" and "UCI" only name their protocol, for the caller to start.
Protocol console_command(Session& s, Worker& w, char* line);

// console_loop() reads and obeys console commands until a line names a
// protocol, which it returns. The end of standard input ends the program
// like "QUIT".
Protocol console_loop(Session& s, Worker& w);
