// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop, which ends the program itself.
#include "interface/console.h"
#include "interface/display.h"
#include "position/position.h"

int main() {
    new_game();
#if VERDALO_WINDOWS
    print_board();
#else
    print_side_banner();
#endif
    console_loop();
}
