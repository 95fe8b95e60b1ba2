// The level dialogue, which turns a level into the search limits, and the
// help text.
#include "interface/level.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "interface/engine.h"
#include "interface/lineinput.h"
#include "position/state.h"
#include "search/limits.h"
#include "search/search.h"

// The number at the start of an answer (leading blanks and a sign
// allowed), 0 when there is none; out-of-range figures are held at the
// int range so that nothing computed from them overflows.
static int leading_number(const char* text) {
    const long n = std::strtol(text, nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < -INT_MAX) return -INT_MAX;
    return static_cast<int>(n);
}

static int answer(const char* prompt) {
    char line[LEVEL_LINE_SIZE];
    if (!read_line_upper(prompt, line, LEVEL_LINE_SIZE)) engine_quit();
    return leading_number(line);
}

void set_level(Worker& w) {
    const int level = answer(" Nivel: ");
    if (level == DEPTH_LEVEL) {
        const int depth = answer(" Ply: ");
        // Deeper than the search's per-ply tables reach cannot be searched.
        w.limits.depth_limit = depth < 0 ? 0 : depth > MAX_PLY ? MAX_PLY : depth;
        w.limits.time_per_move = DEPTH_ONLY_BUDGET_MS;
        return;
    }
    const long long ms = 1000LL * level;
    w.limits.time_per_move = ms < 0                      ? 0
                             : ms > DEPTH_ONLY_BUDGET_MS ? DEPTH_ONLY_BUDGET_MS
                                                         : static_cast<int>(ms);
    std::printf("Nivel= %d segundos\n", level);
}

void print_help() {
    std::printf("                                                 \n");
    std::printf(" q, quit, exit    = exit program\n");
    std::printf(" e2e4, e7e8q      = do a move\n");
    std::printf(" new              = new game\n");
    std::printf(" d                = print board\n");
    std::printf(" auto             = auto-play 30 move\n");
    std::printf(" test             = test diverse positions 60 s, \n");
    std::printf(" r                = undo a move\n");
    std::printf(" c                = change color to play\n");
    std::printf(" dos              = player-player\n");
    std::printf(" go               = computer play\n");
    std::printf(" n                = level (1=10s, 2=20s.. 13=ply\n");
    std::printf("                                                 \n");
}
