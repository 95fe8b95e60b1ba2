// What the console shows of the position between moves.
#pragma once

// print_side_banner() names the side to move; silent in protocol mode.
void print_side_banner();

// print_board() draws the coloured board, then the side banner. Only the
// Windows build shows it; the Linux console shows the banner alone.
void print_board();

// show_position() shows the position as this build's console does: the
// coloured board on Windows, the side banner alone on Linux.
void show_position();
