// What the two builds' searches do differently, in one place: the values
// side by side in one table, chosen once by the build switch, and the
// steps that the Windows build changes as functions next to the Linux
// ones (the node's null-move and deepening steps are in alphabeta.cpp,
// the root's new best move in think.cpp).
#pragma once

#include "platform/build.h"

struct SearchTuning {
    // Full width ends this many plies before depth_limit.
    int full_width_short_by;
    // Internal deepening: from this remaining depth under the first root
    // move, and from this one elsewhere.
    int deepening_depth_first_move;
    int deepening_depth;
};

// clang-format off
inline constexpr SearchTuning linux_search_tuning   = {0, 6, 8};
inline constexpr SearchTuning windows_search_tuning = {1, 5, 8};
// clang-format on

inline constexpr SearchTuning search_tuning =
    windows_build ? windows_search_tuning : linux_search_tuning;

// null_move_reduction() is how many plies shallower than the node the
// reply to a null move is searched, by the node's depth and the pieces
// (knights, bishops, rooks, queens) each side has: the more material and
// depth, the less a zugzwang is to be feared and the more is cut.
inline int null_move_reduction_linux(int depth, int white, int black) {
    int r = 3;
    if (depth > 6 && white > 1 && black > 1) r++;
    if (depth > 8 && white > 3 && black > 3) r++;
    return r;
}
// The Windows build asks for more pieces before it cuts 4 plies.
inline int null_move_reduction_windows(int depth, int white, int black) {
    if (depth > 8 && white > 3 && black > 3) return 5;
    if (depth > 6 && white > 2 && black > 2) return 4;
    return 3;
}
inline int null_move_reduction(int depth, int white, int black) {
    return windows_build ? null_move_reduction_windows(depth, white, black)
                         : null_move_reduction_linux(depth, white, black);
}
