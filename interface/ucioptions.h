// The options a UCI interface can set, declared once in one table: their
// announcement at the handshake, their defaults, and what "setoption"
// does with them, refusals included.
#pragma once

#include <string>

#include "interface/ucicommand.h"

// The settings behind the options.
struct UciSettings {
    int hash_mb;           // megabytes of the transposition table and evaluation cache together
    int move_overhead_ms;  // the clock reserve the budget keeps for the interface's lag
    int multi_pv;          // the best root moves each search shows, each with its line
    int threads;           // the threads of a search at full strength
    bool limit_strength;   // play at the level of elo, not at full strength
    int elo;               // the level of limit_strength (search/strength.h)
    int seed;              // the weaker levels' random choices: 0 varies them,
                           // any other value repeats them position by position
};

enum class OptionType { spin, check, button };

// One option: its name and type, its default and range, where its value
// is kept, and what setting it does beyond keeping the value.
struct UciOption {
    const char* name;
    OptionType type;
    long long default_value;   // spin: the number; check: 0 false, 1 true
    long long min, max;        // spin only
    int UciSettings::*number;  // where a spin keeps its value, or nullptr
    bool UciSettings::*flag;   // where a check keeps its value, or nullptr
    // apply() acts on a value before it is kept: "" when it may be kept,
    // else the refusal, and the setting stays as it was. nullptr: nothing
    // to do.
    std::string (*apply)(long long value, const UciSettings& settings);
    const char* pressed;  // a button: what pressing it did, for a value given with it
};

// default_uci_settings() gives the settings the program starts with: each
// option at its default (the tables at their usual sizes).
UciSettings default_uci_settings();

// print_uci_options() writes the "option" lines of the handshake.
void print_uci_options();

// set_uci_option() obeys "setoption". It returns what the interface should
// be told ("" when the option was set quietly): unknown names, values out
// of range or no value, and memory that could not be had are refused with
// the reason, and the setting stays as it was; a value taken otherwise
// than written is set and said.
std::string set_uci_option(const OptionSetting& setting, UciSettings& settings);
