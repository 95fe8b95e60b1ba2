// Playing strength below the engine's own, for the UCI options
// UCI_LimitStrength and UCI_Elo: a weaker player sees less (a shallower,
// smaller search) and judges less exactly (it plays one of the root's
// better moves, not always the best).
#pragma once

#include <cstdint>

#include "search/rootline.h"

// The range of UCI_Elo, on the scale of the rating lists that Stockfish's
// own UCI_Elo levels follow. The top is the engine's full strength,
// measured against those levels at 60 s + 0.6 s a game; the Windows
// program's full strength measured the same there, so both builds share it.
inline constexpr int WEAKEST_ELO = 800;
inline constexpr int FULL_STRENGTH_ELO = 1940;

// What one level may do in a search.
struct StrengthLevel {
    int depth;      // the deepest iteration
    int64_t nodes;  // the nodes of a search (checked from the second iteration on)
    int lines;      // the root lines ranked, among which the move is chosen
    int spread;     // centipawns: the random push on each line's score, and
                    // the most that the move chosen may be worse than the best
};

// strength_level() gives the limits of a level from WEAKEST_ELO up to
// FULL_STRENGTH_ELO (clamped to that range); at FULL_STRENGTH_ELO and
// above there are none (depth MAX_PLY, nodes 0, one line, spread 0).
StrengthLevel strength_level(int elo);

// next_random() steps a random sequence (splitmix64) and gives its next
// number.
uint64_t next_random(uint64_t& state);

// choose_line() picks the move of a weaker player among ranked root
// lines: each line within `spread` of the best score gets a random push
// from 0 to spread on its score, and the highest pushed score wins. A
// mate the engine has found is always played. The random numbers come
// from `state`. It gives the index of the line.
int choose_line(const RootLine* lines, int count, int spread, uint64_t& state);
