// The search driver: think() plays one move for the side to move.
#pragma once

// think() searches the position on the board within time_per_move and
// depth_limit, announces the move in the style of xboard_mode and makes it;
// with ponder_enabled it then searches on the opponent's time until input
// arrives. It resigns, announces stalemate or refuses an illegal position
// instead where those apply.
void think();
