// What the two builds' searches do differently, in one place: the values
// side by side in one table, chosen once by the build switch. The steps
// that the Windows build changes are each build's NodeRules (the node's
// null-move and deepening steps, in alphabeta.cpp) and RootRules (the
// root's new best move, in think.cpp).
#pragma once

#include "platform/build.h"

struct SearchTuning {
    // Full width ends this many plies before depth_limit.
    int full_width_short_by;
    // Internal deepening: from this remaining depth under the first root
    // move, and from this one elsewhere.
    int deepening_depth_first_move;
    int deepening_depth;
    // The null move cuts 4 plies where each side has more pieces than this.
    int null_move_four_above;
};

// clang-format off
inline constexpr SearchTuning linux_search_tuning   = {0, 6, 8, 1};
inline constexpr SearchTuning windows_search_tuning = {1, 5, 8, 2};
// clang-format on

inline constexpr const SearchTuning& search_tuning =
    build_choice(linux_search_tuning, windows_search_tuning);

// null_move_reduction() is how many plies shallower than the node the
// reply to a null move is searched, by the node's depth and the pieces
// (knights, bishops, rooks, queens) each side has: the more material and
// depth, the less a zugzwang is to be feared and the more is cut. (The
// Windows build asks for more pieces before it cuts 4 plies.)
inline int null_move_reduction(int depth, int white, int black) {
    if (depth > 8 && white > 3 && black > 3) return 5;
    const int four_above = search_tuning.null_move_four_above;
    if (depth > 6 && white > four_above && black > four_above) return 4;
    return 3;
}
