// The program's one way out that the user or the interface asks for.
#pragma once

// exit_program() releases the hash tables and ends the program with status 0,
// the normal end.
[[noreturn]] void exit_program();
