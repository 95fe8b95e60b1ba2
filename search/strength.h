// Playing strength below the engine's own, for the UCI options
// UCI_LimitStrength and UCI_Elo: a weaker player sees less (a shallower,
// smaller search) and judges less exactly (it plays one of the root's
// better moves, not always the best).
#pragma once

#include <cstdint>

#include "search/limits.h"
#include "search/rootline.h"

struct Worker;  // search/search.h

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

// limit_to_level() narrows the limits of a search to what the level may
// do: fewer iterations and nodes, and at least the lines it chooses
// among (lines_asked being those the front end shows).
void limit_to_level(SearchLimits& limits, const StrengthLevel& level, int lines_asked);

// choose_weaker_move() is a level's move after its search: one of the
// ranked root lines (choose_line()), its move brought to the front of the
// root list, where the move played and its reply are looked for. It
// gives the index of the line in root_lines. The random numbers: with a
// seed (not 0), a function of the seed and the position (its key and the
// game's length), so that a game played again move by move gets the same
// choices; with seed 0, the next of the sequence in varied.
int choose_weaker_move(Worker& w, const StrengthLevel& level, int seed, uint64_t& varied);
