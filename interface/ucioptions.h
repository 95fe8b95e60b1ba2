// The options a UCI interface can set: their announcement at the
// handshake and their effect.
#pragma once

#include <string>

#include "interface/ucicommand.h"

// The settings behind the options.
struct UciSettings {
    int hash_mb;           // megabytes of the transposition table and evaluation cache together
    bool ponder = false;   // the interface will let the engine think on its time
    int move_overhead_ms;  // the clock reserve the budget keeps for the interface's lag
    int multi_pv = 1;      // the best root moves each search shows, each with its line
    int threads = 1;       // the threads of a search at full strength
    bool limit_strength = false;  // play at the level of elo, not at full strength
    int elo;                      // the level of limit_strength (search/strength.h)
    int seed = 0;                 // the weaker levels' random choices: 0 varies them,
                                  // any other value repeats them position by position
};

// default_uci_settings() gives the settings the program starts with: the
// tables at their usual sizes.
UciSettings default_uci_settings();

// print_uci_options() writes the "option" lines of the handshake.
void print_uci_options();

// set_uci_option() obeys "setoption". It returns what the interface should
// be told ("" when the option was set quietly): unknown names, values out
// of range or no value, and memory that could not be had are refused with
// the reason, and the setting stays as it was.
std::string set_uci_option(const OptionSetting& setting, UciSettings& settings);
