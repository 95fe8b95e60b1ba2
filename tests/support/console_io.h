// Test helpers for code that reads standard input and prints to standard
// output: a scripted input and a captured output.
#pragma once

#include <functional>
#include <string>

// feed_stdin() makes text the whole of standard input (descriptor 0 and the
// stdin stream), read from a temporary file; the stream's old buffer and
// end-of-file state are dropped. The file leaves nothing behind.
void feed_stdin(const std::string& text);

// captured_output() runs action and returns what it printed on standard
// output.
std::string captured_output(const std::function<void()>& action);

// remaining_stdin() reads what is left of standard input.
std::string remaining_stdin();
