// What the two builds' positions differ in, side by side and chosen once
// by the build switch: the men's values (which the material counters,
// the capture order and the evaluation add up) and the sizes of the two
// hash tables. (The Windows table's entries also carry a spare word; see
// TtEntry.)
#pragma once

#include "platform/build.h"

struct PositionTuning {
    int piece_value[7];  // by type: none, pawn, knight, bishop, rook, queen, king
    int tt_entries;
    int eval_cache_entries;
};

// clang-format off
inline constexpr PositionTuning linux_position_tuning =
    {{0, 100, 315, 325, 510, 990, 2000}, 1198372, 65536};
inline constexpr PositionTuning windows_position_tuning =
    {{0, 100, 315, 320, 500, 975, 2000}, 524288, 524288};
// clang-format on

#if VERDALO_FUZZ
// The fuzz build clears its tables for every input; small ones keep that
// cheap, and its searches are a few dozen nodes long.
constexpr PositionTuning with_fuzz_tables(PositionTuning t) {
    t.tt_entries = 4096;
    t.eval_cache_entries = 1024;
    return t;
}
inline constexpr PositionTuning position_tuning =
    with_fuzz_tables(build_choice(linux_position_tuning, windows_position_tuning));
#else
inline constexpr const PositionTuning& position_tuning =
    build_choice(linux_position_tuning, windows_position_tuning);
#endif
