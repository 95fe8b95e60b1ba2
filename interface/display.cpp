// The side banner: whose turn it is, for the console user only; in
// protocol mode the interface draws the board itself.
#include "interface/display.h"

#include <cstdio>

#include "position/state.h"

void print_side_banner() {
    if (xboard_mode) return;
    std::printf(side == WHITE ? " BLANCAS JUEGAN \n\n" : " NEGRAS JUEGAN  \n\n");
}
