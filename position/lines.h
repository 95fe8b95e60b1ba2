// The lines through the king that the short legality and check tests and
// the legal-move counter look along.
#pragma once

#include <cstdint>

#include "position/state.h"

// Line steps: line_steps.step[a][b] is the queen step that leads from
// square a towards square b when both lie on one rank, file or diagonal,
// else 0.
struct LineSteps {
    int8_t step[120][120];
    constexpr LineSteps() : step() {
        for (int a = 21; a <= 98; a++) {
            for (int b = 21; b <= 98; b++) {
                if (a == b || a % 10 == 0 || a % 10 == 9 || b % 10 == 0 || b % 10 == 9) continue;
                const int dr = b / 10 - a / 10, df = b % 10 - a % 10;
                int s = 0;
                if (dr == 0) s = df > 0 ? 1 : -1;
                else if (df == 0) s = dr > 0 ? 10 : -10;
                else if (dr == df) s = dr > 0 ? 11 : -11;
                else if (dr == -df) s = dr > 0 ? 9 : -9;
                step[a][b] = static_cast<int8_t>(s);
            }
        }
    }
};
inline constexpr LineSteps line_steps;

inline bool is_diagonal(int step) { return step == 9 || step == -9 || step == 11 || step == -11; }

// slider_behind() walks from square s along step over empty cells and
// tells whether the first man met is one of enemy's that slides along
// that line.
inline bool slider_behind(const Position& pos, int s, int step, int enemy) {
    int t = s + step;
    while (pos.board[t] == EMPTY) t += step;
    const int c = pos.board[t] * enemy;  // positive for the enemy's men
    return c == QUEEN || c == (is_diagonal(step) ? BISHOP : ROOK);
}
