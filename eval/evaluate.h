// The static evaluation: the score of the current position in centipawns,
// from the side to move's view.
#pragma once

int evaluate(int alpha, int beta);
