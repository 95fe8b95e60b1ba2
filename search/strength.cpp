// The levels of a weaker engine and its choice among the root's lines.
#include "search/strength.h"

#include <algorithm>
#include <cmath>

#include "position/state.h"
#include "search/search.h"
#include "search/tuning.h"

// One measured step of strength: the level it plays at and its limits.
// No level searches less than three plies: fewer would not see a reply
// that wins the queen (a pin, a fork) before the move that allows it;
// the weakest levels instead choose among more lines with a wider push.
// Levels between two steps interpolate: depth and spread in a straight
// line, nodes in proportion (each step is a constant factor).
struct StrengthStep {
    int elo;
    StrengthLevel level;
};

// clang-format off
static constexpr StrengthStep steps[] = {
    //  elo    depth  nodes   lines spread
    {   800, {  3,       0,   10,   450}},
    {  1000, {  3,       0,    6,   240}},
    {  1200, {  3,   10000,    4,   150}},
    {  1400, {  4,   12000,    4,   100}},
    {  1600, {  8,   50000,    4,    45}},
    {  1800, { 12,  300000,    4,    25}},
    {  1940, {MAX_PLY,   0,    1,     0}},
};
// clang-format on
static constexpr int STEP_COUNT = sizeof steps / sizeof steps[0];
static_assert(steps[0].elo == WEAKEST_ELO && steps[STEP_COUNT - 1].elo == FULL_STRENGTH_ELO,
              "the steps span the range of UCI_Elo");

// A level's depth counts the plies it searches at full width. The Windows
// build ends full width a ply before its iteration's depth, so its levels
// go one iteration deeper to see as far: with the same depth the Windows
// levels played some 250 Elo below the Linux ones.
static StrengthLevel full_width_depth(StrengthLevel level) {
    level.depth += search_tuning.full_width_short_by;
    return level;
}

// Full strength has no limits to lead up to; the levels between the
// strongest limited step and full strength lead up to what a full-strength
// search does at the calibration's control instead: about four million
// nodes a move (the median at 60 s + 0.6 s), with no push on the scores.
// The depth is left to the nodes.
static constexpr StrengthLevel FULL_STRENGTH_REACH = {MAX_PLY, 4000000, 4, 0};

static StrengthLevel interpolated_level(int elo) {
    if (elo <= steps[0].elo) return steps[0].level;
    int i = 0;
    while (steps[i + 1].elo <= elo) i++;
    const StrengthLevel& low = steps[i].level;
    const StrengthLevel& high = i + 1 == STEP_COUNT - 1 ? FULL_STRENGTH_REACH : steps[i + 1].level;
    const double part = static_cast<double>(elo - steps[i].elo) / (steps[i + 1].elo - steps[i].elo);
    StrengthLevel l = low;
    l.depth = low.depth + static_cast<int>((high.depth - low.depth) * part);
    l.spread = low.spread + static_cast<int>((high.spread - low.spread) * part);
    // Nodes grow by the same factor for every Elo point; a step without a
    // node limit is held by its depth alone.
    if (low.nodes > 0 && high.nodes > 0) {
        const double ratio = static_cast<double>(high.nodes) / static_cast<double>(low.nodes);
        l.nodes = static_cast<int64_t>(static_cast<double>(low.nodes) * std::pow(ratio, part));
    } else l.nodes = high.nodes;
    return l;
}

StrengthLevel strength_level(int elo) {
    if (elo >= FULL_STRENGTH_ELO) return steps[STEP_COUNT - 1].level;
    return full_width_depth(interpolated_level(elo));
}

uint64_t next_random(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int choose_line(const RootLine* lines, int count, int spread, uint64_t& state) {
    int top = 0;
    for (int i = 1; i < count; i++)
        if (lines[i].score > lines[top].score) top = i;
    if (lines[top].score > MATE_BOUND || spread <= 0) return top;
    int chosen = -1;
    long long chosen_value = 0;
    for (int i = 0; i < count; i++) {
        // A line far worse than the best is a blunder no push excuses.
        if (lines[i].score < lines[top].score - spread) continue;
        const long long value =
            lines[i].score + static_cast<long long>(next_random(state) % (spread + 1));
        if (chosen < 0 || value > chosen_value) {
            chosen = i;
            chosen_value = value;
        }
    }
    return chosen;
}

void limit_to_level(SearchLimits& limits, const StrengthLevel& level, int lines_asked) {
    if (level.depth < limits.depth_limit) limits.depth_limit = level.depth;
    if (level.nodes > 0 && (limits.nodes == 0 || level.nodes < limits.nodes))
        limits.nodes = level.nodes;
    limits.multi_pv = std::max(lines_asked, level.lines);
}

static uint64_t choice_random(const Position& pos, int seed, uint64_t& varied) {
    if (seed == 0) return next_random(varied);
    uint64_t state = static_cast<uint64_t>(seed);
    state ^= (static_cast<uint64_t>(pos.key_hi) << 32 | pos.key_lo) +
             static_cast<uint64_t>(pos.game_ply);
    next_random(state);
    return state;
}

int choose_weaker_move(Worker& w, const StrengthLevel& level, int seed, uint64_t& varied) {
    if (w.root_line_count < 2) return 0;
    uint64_t state = choice_random(w.pos, seed, varied);
    const int chosen = choose_line(w.root_lines, w.root_line_count, level.spread, state);
    const RootLine& line = w.root_lines[chosen];
    for (int j = 0; j < w.pos.list_start[1]; j++) {
        const Move& m = w.pos.move_list[j];
        if (m.from != line.pv[0].from || m.to != line.pv[0].to) continue;
        if (m.promotion != 0 && m.promotion != QUEEN) continue;
        std::swap(w.pos.move_list[0], w.pos.move_list[j]);
        break;
    }
    return chosen;
}
