// The normal end of the program.
#include "interface/exit.h"

#include <cstdio>
#include <cstdlib>

#include "position/position.h"

void exit_program() {
    free_hash_tables();
    std::fflush(stdout);
    // Every way out that the user or the interface asks for is a normal
    // end; only a failure to get the hash tables ends with status 1.
    std::exit(0);
}
