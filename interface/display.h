// What the console shows of the position between moves.
#pragma once

// print_side_banner() names the side to move; silent in protocol mode.
void print_side_banner();

#if VERDALO_WINDOWS
// print_board() draws the coloured board, then the side banner.
void print_board();
#endif
