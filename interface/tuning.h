// What the two builds' front ends do differently, side by side and chosen
// once by the build switch. The two lists of test positions stand side by
// side in testpositions.cpp, and the console statistics, which the
// Windows build words and orders otherwise, are each build's
// StatisticsRules in console_output.cpp.
#pragma once

#include "platform/build.h"

struct InterfaceTuning {
    int starts_in_protocol_mode;  // the program's first mode: 1 protocol, 0 console
    const char* name_feature;     // the "feature" line with the engine's name (%s: version)
    bool console_shows_board;     // the coloured board, or the side banner alone
    bool console_has_edit;        // the console's "EDIT" command
    int test_time_ms;             // the budget of one test position
    const char* uci_name;         // the engine's name in UCI's "id name" and "debug on"
    const char* rules_name;       // the rules "debug on" names
};

// clang-format off
inline constexpr InterfaceTuning linux_interface_tuning = {
    1, "feature name=0 myname=\"Verdalo II %s\"\n",    false, true,  50000,
    "Verdalo II 1.02",    "Linux"};
inline constexpr InterfaceTuning windows_interface_tuning = {
    0, "feature name=0 myname=\"Verdalo II %s QZ\"\n", true,  false, 40000,
    "Verdalo II 1.02 QZ", "Windows"};
// clang-format on

inline constexpr const InterfaceTuning& interface_tuning =
    build_choice(linux_interface_tuning, windows_interface_tuning);
