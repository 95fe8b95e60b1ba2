// What the two builds' positions differ in, side by side and chosen once
// by the build switch: the men's values (which the material counters,
// the capture order and the evaluation add up).
#pragma once

#include "platform/build.h"

struct PositionTuning {
    int piece_value[7];  // by type: none, pawn, knight, bishop, rook, queen, king
};

// clang-format off
inline constexpr PositionTuning linux_position_tuning =
    {{0, 100, 315, 325, 510, 990, 2000}};
inline constexpr PositionTuning windows_position_tuning =
    {{0, 100, 315, 320, 500, 975, 2000}};
// clang-format on

inline constexpr const PositionTuning& position_tuning =
    build_choice(linux_position_tuning, windows_position_tuning);
