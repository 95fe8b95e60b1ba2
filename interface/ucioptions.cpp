// The UCI options: Hash, Clear Hash, Ponder, Move Overhead, Threads,
// MultiPV, and the playing strength: UCI_LimitStrength, UCI_Elo and Seed.
#include "interface/ucioptions.h"

#include <cstdio>

#include "interface/engine.h"
#include "interface/timecontrol.h"
#include "search/limits.h"
#include "search/strength.h"
#include "search/threads.h"

// Announces the options at the handshake and later carries out the changes the interface asks for.
// The caller owns one UciSettings, filled with the starting values, and passes it in with every
// change. Table size, table clearing and thread count act on the engine at once, while the other
// options are only stored there. A change is checked before anything is stored, and the outcome
// goes back as text, where an empty string means success.
static constexpr int MAX_MOVE_OVERHEAD_MS = 5000;
static constexpr long long MAX_SEED = 2147483647;

// New tables of that size; the old ones stay when the memory cannot be
// had.
static std::string resize_tables(long long mb, const UciSettings& settings) {
    int64_t free_mb = 0;
    if (engine_resize_tables(static_cast<int>(mb), free_mb) != TableChange::NO_MEMORY) return "";
    return "option Hash: no memory for " + std::to_string(mb) + " MB" +
           (free_mb > 0 ? " (" + std::to_string(free_mb) + " MB free)" : "") +
           ", the tables stay at " + std::to_string(settings.hash_mb) + " MB";
}

static std::string clear_tables(long long, const UciSettings&) {
    engine_clear_tables();
    return "";
}

// The workers are made now, so that a search never waits for them.
static std::string make_workers(long long threads, const UciSettings& settings) {
    if (engine_set_threads(static_cast<int>(threads))) return "";
    return "option Threads: no memory for " + std::to_string(threads) +
           " threads, the search keeps " + std::to_string(settings.threads);
}

// Ponder only tells whether the interface will send "go ponder"; a search
// on the opponent's time is the interface's to ask for, so nothing keeps
// the value.
static constexpr UciOption options[] = {
    {"Hash", OptionType::spin, default_hash_mb(), 1, MAX_HASH_MB, &UciSettings::hash_mb, nullptr,
     resize_tables, nullptr},
    {"Clear Hash", OptionType::button, 0, 0, 0, nullptr, nullptr, clear_tables,
     "the tables are cleared"},
    {"Ponder", OptionType::check, 0, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Move Overhead", OptionType::spin, DEFAULT_MOVE_OVERHEAD_MS, 0, MAX_MOVE_OVERHEAD_MS,
     &UciSettings::move_overhead_ms, nullptr, nullptr, nullptr},
    {"Threads", OptionType::spin, 1, 1, MAX_THREADS, &UciSettings::threads, nullptr, make_workers,
     nullptr},
    {"MultiPV", OptionType::spin, 1, 1, MAX_MULTI_PV, &UciSettings::multi_pv, nullptr, nullptr,
     nullptr},
    {"UCI_LimitStrength", OptionType::check, 0, 0, 0, nullptr, &UciSettings::limit_strength,
     nullptr, nullptr},
    {"UCI_Elo", OptionType::spin, FULL_STRENGTH_ELO, WEAKEST_ELO, FULL_STRENGTH_ELO,
     &UciSettings::elo, nullptr, nullptr, nullptr},
    {"Seed", OptionType::spin, 0, 0, MAX_SEED, &UciSettings::seed, nullptr, nullptr, nullptr},
};
UciSettings default_uci_settings() {
    UciSettings s{};
    for (const UciOption& o : options) {
        if (o.number) s.*o.number = static_cast<int>(o.default_value);
        if (o.flag) s.*o.flag = o.default_value != 0;
    }
    return s;
}

void print_uci_options() {
    for (const UciOption& o : options) {
        switch (o.type) {
        case OptionType::spin:
            std::printf("option name %s type spin default %lld min %lld max %lld\n", o.name,
                        o.default_value, o.min, o.max);
            break;
        case OptionType::check:
            std::printf("option name %s type check default %s\n", o.name,
                        o.default_value ? "true" : "false");
            break;
        case OptionType::button: std::printf("option name %s type button\n", o.name); break;
        }
    }
}

// Reads the value of a spin option within its range: "" when it is
// taken, else the refusal. A value taken that was not written plainly
// (a plus sign) leaves its remark in taken_as.
static std::string spin_value(const OptionSetting& s, const UciOption& o, long long& out,
                              std::string& taken_as) {
    const std::string range = std::to_string(o.min) + " to " + std::to_string(o.max);
    if (!s.has_value || !parse_number(s.value, out))
        return "option " + s.name + " needs a whole number from " + range + ", unchanged";
    if (out < o.min || out > o.max)
        return "option " + s.name + " value " + quote_word(s.value) + " is out of range " + range +
               ", unchanged";
    const std::string remark = number_remark(s.value, out);
    if (!remark.empty()) taken_as = "option " + s.name + " value " + remark;
    return "";
}

std::string set_uci_option(const OptionSetting& s, UciSettings& settings) {
    const UciOption* option = nullptr;
    for (const UciOption& o : options)
        if (same_name(s.name, o.name)) option = &o;
    if (!option) return "no option named " + quote_word(s.name) + ", ignored";
    const UciOption& o = *option;

    long long v = 0;
    std::string taken_as;
    switch (o.type) {
    case OptionType::spin: {
        const std::string refused = spin_value(s, o, v, taken_as);
        if (!refused.empty()) return refused;
        break;
    }
    case OptionType::check:
        if (s.has_value && same_name(s.value, "true")) v = 1;
        else if (s.has_value && same_name(s.value, "false")) v = 0;
        else return std::string("option ") + o.name + " needs true or false, unchanged";
        break;
    case OptionType::button:
        // A button has no value; the press counts all the same.
        if (s.has_value)
            taken_as = std::string("option ") + o.name + " takes no value, " + quote_word(s.value) +
                       " ignored; " + o.pressed;
        break;
    }
    if (o.apply) {
        const std::string refused = o.apply(v, settings);
        if (!refused.empty()) return refused;
    }
    if (o.number) settings.*o.number = static_cast<int>(v);
    if (o.flag) settings.*o.flag = v != 0;
    return taken_as;
}
