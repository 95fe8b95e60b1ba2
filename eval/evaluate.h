// The static evaluation: the score of the current position in centipawns,
// from the side to move's view.
#pragma once

#include "eval/state.h"
#include "position/state.h"

// evaluate() scores the current position for the side to move. When the
// material balance alone lies far outside the window alpha..beta it answers
// with the balance at once; complete scores are kept in the evaluation
// cache.
int evaluate(const Position& pos, EvalState& ev, int alpha, int beta);

// evaluate_without_storing() scores the position over the whole window,
// as evaluate() does, and leaves the evaluation cache as it was: a score
// looked at between searches must not give a later search a cache hit
// where it would have taken a lazy exit.
int evaluate_without_storing(const Position& pos, EvalState& ev);

// The evaluation cache and its store_eval(): eval/cache.h.
