// Placeholder until the console lands.
#include "interface/console.h"

#include <cstdio>
#include <cstdlib>

#include "position/position.h"

char* read_line_upper(const char*, char*, int) { return nullptr; }

void console_loop() { exit_program(); }

void exit_program() {
    free_hash_tables();
    std::fflush(stdout);
    std::exit(1);
}
