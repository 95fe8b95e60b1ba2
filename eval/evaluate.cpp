// Placeholder until the evaluation lands: material only.
#include "eval/evaluate.h"

#include "position/state.h"

int evaluate(int, int) {
    int m = white_material - black_material;
    return side == WHITE ? m : -m;
}
