// The console: line reader, command loop and the program's one exit path.
#pragma once

// The console line buffer, terminating zero included.
inline constexpr int CONSOLE_LINE_SIZE = 80;

// read_line_upper() prints the prompt, reads one line of standard input
// into buffer (size bytes, terminating zero included) without its line end
// and upper-cases it. Returns buffer, or nullptr at the end of input.
char* read_line_upper(const char* prompt, char* buffer, int size);

// console_loop() reads and obeys console commands; it never returns.
[[noreturn]] void console_loop();

// exit_program() releases the hash tables and ends the program with status 1.
[[noreturn]] void exit_program();
