// The console: line reader, command loop and the program's one exit path.
#pragma once

// The console line buffer, terminating zero included.
inline constexpr int CONSOLE_LINE_SIZE = 80;

// read_line_upper() prints the prompt (flushed, so that it shows before the
// read waits), reads one line of standard input into buffer (size bytes,
// terminating zero included) without its line end and upper-cases it.
// A line longer than the buffer is consumed whole; the buffer keeps the
// part that fits and *cut, when given, is set to whether anything was
// dropped. Returns buffer, or nullptr at the end of input.
char* read_line_upper(const char* prompt, char* buffer, int size, bool* cut = nullptr);

// console_command() obeys one upper-cased console line: a command word of
// the console or else a move. "Q", "QUIT" and "EXIT" do not return.
void console_command(char* line);

// console_loop() reads and obeys console commands; it never returns. The
// end of standard input ends the program like "QUIT".
[[noreturn]] void console_loop();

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
