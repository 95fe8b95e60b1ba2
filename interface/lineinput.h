// The line reader of the console and its dialogues.
#pragma once

// read_line_upper() prints the prompt (flushed, so that it shows before the
// read waits), reads one line of standard input into buffer (size bytes,
// terminating zero included) without its line end and upper-cases it.
// A line longer than the buffer is consumed whole; the buffer keeps the
// part that fits and *cut, when given, is set to whether anything was
// dropped. Returns buffer, or nullptr at the end of input.
char* read_line_upper(const char* prompt, char* buffer, int size, bool* cut = nullptr);
