// The UCI options: Hash, Clear Hash, Ponder, Move Overhead, Threads,
// MultiPV, and the playing strength: UCI_LimitStrength, UCI_Elo and Seed.
#include "interface/ucioptions.h"

#include <cstdio>

#include "interface/engine.h"
#include "interface/timecontrol.h"
#include "search/limits.h"
#include "search/strength.h"
#include "search/threads.h"

static constexpr int MAX_MOVE_OVERHEAD_MS = 5000;
static constexpr long long MAX_SEED = 2147483647;

UciSettings default_uci_settings() {
    UciSettings s;
    s.hash_mb = default_hash_mb();
    s.move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;
    s.elo = FULL_STRENGTH_ELO;
    return s;
}

void print_uci_options() {
    std::printf("option name Hash type spin default %d min 1 max %d\n", default_hash_mb(),
                MAX_HASH_MB);
    std::printf("option name Clear Hash type button\n");
    std::printf("option name Ponder type check default false\n");
    std::printf("option name Move Overhead type spin default %d min 0 max %d\n",
                DEFAULT_MOVE_OVERHEAD_MS, MAX_MOVE_OVERHEAD_MS);
    std::printf("option name Threads type spin default 1 min 1 max %d\n", MAX_THREADS);
    std::printf("option name MultiPV type spin default 1 min 1 max %d\n", MAX_MULTI_PV);
    std::printf("option name UCI_LimitStrength type check default false\n");
    std::printf("option name UCI_Elo type spin default %d min %d max %d\n", FULL_STRENGTH_ELO,
                WEAKEST_ELO, FULL_STRENGTH_ELO);
    std::printf("option name Seed type spin default 0 min 0 max %lld\n", MAX_SEED);
}

// Reads the value of a spin option within its range: "" when it is
// taken, else the refusal. A value taken that was not written plainly
// (a plus sign) leaves its remark in taken_as.
static std::string spin_value(const OptionSetting& s, long long low, long long high, long long& out,
                              std::string& taken_as) {
    if (!s.has_value || !parse_number(s.value, out))
        return "option " + s.name + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", unchanged";
    if (out < low || out > high)
        return "option " + s.name + " value " + quote_word(s.value) + " is out of range " +
               std::to_string(low) + " to " + std::to_string(high) + ", unchanged";
    const std::string remark = number_remark(s.value, out);
    if (!remark.empty()) taken_as = "option " + s.name + " value " + remark;
    return "";
}

std::string set_uci_option(const OptionSetting& s, UciSettings& settings) {
    long long v = 0;
    std::string refused, taken_as;
    if (same_name(s.name, "Hash")) {
        refused = spin_value(s, 1, MAX_HASH_MB, v, taken_as);
        if (!refused.empty()) return refused;
        int64_t free_mb = 0;
        const TableChange change = engine_resize_tables(static_cast<int>(v), free_mb);
        if (change == TableChange::NO_MEMORY)
            return "option Hash: no memory for " + std::to_string(v) + " MB" +
                   (free_mb > 0 ? " (" + std::to_string(free_mb) + " MB free)" : "") +
                   ", the tables stay at " + std::to_string(settings.hash_mb) + " MB";
        settings.hash_mb = static_cast<int>(v);
    } else if (same_name(s.name, "Clear Hash")) {
        engine_clear_tables();
        // A button has no value; the press counts all the same.
        if (s.has_value)
            return "option Clear Hash takes no value, " + quote_word(s.value) +
                   " ignored; the tables are cleared";
    } else if (same_name(s.name, "Ponder")) {
        if (s.has_value && same_name(s.value, "true")) settings.ponder = true;
        else if (s.has_value && same_name(s.value, "false")) settings.ponder = false;
        else return "option Ponder needs true or false, unchanged";
    } else if (same_name(s.name, "UCI_LimitStrength")) {
        if (s.has_value && same_name(s.value, "true")) settings.limit_strength = true;
        else if (s.has_value && same_name(s.value, "false")) settings.limit_strength = false;
        else return "option UCI_LimitStrength needs true or false, unchanged";
    } else if (same_name(s.name, "UCI_Elo")) {
        refused = spin_value(s, WEAKEST_ELO, FULL_STRENGTH_ELO, v, taken_as);
        if (!refused.empty()) return refused;
        settings.elo = static_cast<int>(v);
    } else if (same_name(s.name, "Seed")) {
        refused = spin_value(s, 0, MAX_SEED, v, taken_as);
        if (!refused.empty()) return refused;
        settings.seed = static_cast<int>(v);
    } else if (same_name(s.name, "Move Overhead")) {
        refused = spin_value(s, 0, MAX_MOVE_OVERHEAD_MS, v, taken_as);
        if (!refused.empty()) return refused;
        settings.move_overhead_ms = static_cast<int>(v);
    } else if (same_name(s.name, "MultiPV")) {
        refused = spin_value(s, 1, MAX_MULTI_PV, v, taken_as);
        if (!refused.empty()) return refused;
        settings.multi_pv = static_cast<int>(v);
    } else if (same_name(s.name, "Threads")) {
        refused = spin_value(s, 1, MAX_THREADS, v, taken_as);
        if (!refused.empty()) return refused;
        // The workers are made now, so that a search never waits for them.
        if (!engine_set_threads(static_cast<int>(v)))
            return "option Threads: no memory for " + std::to_string(v) +
                   " threads, the search keeps " + std::to_string(settings.threads);
        settings.threads = static_cast<int>(v);
    } else {
        return "no option named " + quote_word(s.name) + ", ignored";
    }
    return taken_as;
}
