// The search driver: think() plays one move for the side to move.
#pragma once

void think();
