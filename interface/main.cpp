// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop, which ends the program itself.
#include <cstdio>

#include "interface/console.h"
#include "interface/display.h"
#include "interface/session.h"
#include "platform/platform.h"

int main() {
    prepare_standard_input();
    // The search asks the system whether input is waiting; a line already
    // taken into a stdio buffer would be invisible to that check, so the
    // line readers must take no more than their line.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    start_new_game();
    show_position();
    console_loop();
}
