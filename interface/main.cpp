// Verdalo's entry: set up the start position, show it, and hand the
// console to the command loop; when a line names a protocol, that
// protocol's loop serves the interface. Every loop ends the program
// itself, but the XBoard loop, which at the end of its input hands back
// to the console.
#include <cstdio>

#include "interface/console.h"
#include "interface/display.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "interface/uci.h"
#include "interface/xboard.h"

int main() {
    // The search asks the system whether input is waiting; a line already
    // taken into a stdio buffer would be invisible to that check, so the
    // line readers must take no more than their line.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    start_new_game();
    show_position();
    for (;;) {
        if (console_loop() == Protocol::uci) uci_loop();
        set_xboard_mode(1);
        xboard_loop();
    }
}
