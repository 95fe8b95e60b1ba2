// The words of UCI command lines and the limits they set.
#include "interface/ucicommand.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "interface/timecontrol.h"
#include "position/position.h"

// The cast matters where char is signed: a byte from 0x80 up, as in a UTF-8 letter, would
// otherwise be negative and count as a blank.
static bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) i++;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i])) i++;
        // Blanks at the end of the line leave start at its end, so no empty word is ever added,
        // and a blank line gives an empty list.
        if (i > start) words.emplace_back(line, start, i - start);
    }
    return words;
}

// On failure out is left untouched, so a caller must test the result before using the value.
bool parse_number(const std::string& word, long long& out) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    if (i == word.size()) return false;
    long long v = 0;
    for (; i < word.size(); i++) {
        if (word[i] < '0' || word[i] > '9') return false;
        // Holding the value after each digit keeps v * 10 + 9 near 10^16 at most, so no length of
        // word can overflow. The loop still runs to the end, because a later character that is no
        // digit must refuse the whole word.
        v = std::min(v * 10 + (word[i] - '0'), NUMBER_LIMIT);
    }
    out = negative ? -v : v;
    return true;
}

std::string number_remark(const std::string& word, long long value) {
    if (value == NUMBER_LIMIT || value == -NUMBER_LIMIT) {
        // Held at the limit: the word may have said more.
        std::string digits = word;
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
        while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
        // A word that spells the limit exactly, leading zeros aside, lost nothing and gets no
        // remark here; with a plus sign it still gets the one below.
        if (digits != std::to_string(NUMBER_LIMIT))
            return quote_word(word) + " is beyond " + (value < 0 ? "-" : "") +
                   std::to_string(NUMBER_LIMIT) + ", taken as " + std::to_string(value);
    }
    if (!word.empty() && word[0] == '+')
        return quote_word(word) + " taken as " + std::to_string(value);
    return "";
}

std::string quote_word(const std::string& word) {
    std::string q = "'";
    for (size_t i = 0; i < word.size() && i < 80; i++)
        q += std::isprint(static_cast<unsigned char>(word[i])) ? word[i] : '?';
    if (word.size() > 80) q += "...";
    return q + "'";
}

GoLimits parse_go(const std::vector<std::string>& words, size_t first,
                  std::vector<std::string>& complaints) {
    GoLimits g;
    // The figures by name, with the smallest value that makes sense and
    // what a figure below it means: an empty clock (a clock run below
    // zero is one, and interfaces send it so), a figure held at the least
    // (and said so), or one refused.
    enum class Below { empty_clock, held, refused };
    struct Figure {
        const char* name;
        long long* field;
        long long least;
        Below below;
        long long most;  // a larger figure is held at this, and said so
    };
    // The field pointers lead into this call's g, so the table has to be built anew on each call
    // and cannot be static.
    const Figure figures[] = {
        {"wtime", &g.wtime, 0, Below::empty_clock, NUMBER_LIMIT},
        {"btime", &g.btime, 0, Below::empty_clock, NUMBER_LIMIT},
        {"winc", &g.winc, 0, Below::held, NUMBER_LIMIT},
        {"binc", &g.binc, 0, Below::held, NUMBER_LIMIT},
        {"movestogo", &g.movestogo, 1, Below::refused, NUMBER_LIMIT},
        {"movetime", &g.movetime, 0, Below::held, NUMBER_LIMIT},
        {"depth", &g.depth, 1, Below::refused, MAX_PLY},
        {"nodes", &g.nodes, 1, Below::refused, NUMBER_LIMIT},
        {"mate", &g.mate, 1, Below::refused, NUMBER_LIMIT},
    };
    bool in_searchmoves = false;
    for (size_t i = first; i < words.size(); i++) {
        const std::string& w = words[i];
        const Figure* figure = nullptr;
        for (const Figure& f : figures)
            if (w == f.name) figure = &f;
        if (figure) {
            in_searchmoves = false;
            long long v;
            // The next word is not consumed when it is no number, so it is read again in its own
            // right: "depth infinite" refuses the depth and still sets infinite, while "depth abc"
            // earns two complaints and counts two refusals.
            if (i + 1 >= words.size() || !parse_number(words[i + 1], v)) {
                complaints.push_back("go: " + w + " needs a number, ignored");
                g.refused++;
                continue;
            }
            i++;
            const std::string remark = number_remark(words[i], v);
            // The branches exclude each other, so a figure gets at most one complaint: "winc -5"
            // is reported as held at 0, without a second remark on the number.
            if (v < figure->least) {
                if (figure->below == Below::refused) {
                    complaints.push_back("go: " + w + " " + words[i] + " is out of range, ignored");
                    g.refused++;
                    continue;
                }
                if (figure->below == Below::held)
                    complaints.push_back("go: " + w + " " + quote_word(words[i]) + " is below " +
                                         std::to_string(figure->least) + ", taken as " +
                                         std::to_string(figure->least));
                // A clock below zero becomes 0 and so stays apart from -1, which means absent:
                // "wtime -1" is an empty clock, not a missing one.
                v = figure->least;
            } else if (v > figure->most) {
                complaints.push_back("go: " + w + " " + quote_word(words[i]) + " is above " +
                                     std::to_string(figure->most) + ", taken as " +
                                     std::to_string(figure->most));
                // Only depth gets here: parse_number() never gives more than NUMBER_LIMIT, the
                // most of the other figures.
                v = figure->most;
            } else if (!remark.empty()) {
                complaints.push_back("go: " + w + " " + remark);
            }
            *figure->field = v;
        } else if (w == "infinite") {
            in_searchmoves = false;
            g.infinite = true;
        } else if (w == "ponder") {
            in_searchmoves = false;
            g.ponder = true;
        } else if (w == "searchmoves") {
            in_searchmoves = true;
        } else if (in_searchmoves) {
            // The word is not checked here, as that takes a position; restrict_root() looks it up
            // among the legal moves. Any keyword closes the list, so in "searchmoves e2e4 depth 6
            // d2d4" the last word is an unknown one.
            g.searchmoves.push_back(w);
        } else {
            complaints.push_back("go: unknown word " + quote_word(w) + " ignored");
            g.refused++;
        }
    }
    return g;
}

// Clamping comes before the cast, so nothing is cut off as long as both bounds fit an int.
static int clamp_to_int(long long v, long long low, long long high) {
    return static_cast<int>(std::clamp(v, low, high));
}

int clock_budget(const GoLimits& limits, int side_to_move, int overhead_ms) {
    const long long own = side_to_move == WHITE ? limits.wtime : limits.btime;
    const long long other = side_to_move == WHITE ? limits.btime : limits.wtime;
    const long long increment = side_to_move == WHITE ? limits.winc : limits.binc;
    // A fresh set of settings for each "go": the latch and the opponent's time that time_budget()
    // may change do not reach the next search, and no fixed time is in force.
    ClockSettings clock;
    clock.increment_ms = clamp_ms(increment, 1);
    // A negative clock means absent here, and the opponent is then taken to have as much time as
    // the engine.
    clock.opponent_time_ms = clamp_ms(other < 0 ? own : other, 1);
    clock.move_overhead_ms = overhead_ms;
    // The interface counts the moves to go itself: a period of that many
    // moves with none of them made yet leaves exactly those.
    if (limits.movestogo > 0) clock.moves_per_control = clamp_to_int(limits.movestogo, 1, 1000000);
    // time_budget() takes centiseconds: 60000 ms goes in as 6000, and an absent clock as 0.
    const int budget = time_budget(clock, std::max(own, 0LL) / 10, 0);
    return clamp_to_int(budget, 1, UNLIMITED_TIME_MS);
}

bool only_refused_limits(const GoLimits& g) {
    // Increments, movestogo and searchmoves set no limit by themselves, so "go depth 0 winc 100"
    // still counts as refused. A plain "go" does not, since nothing in it was refused.
    const bool limited = g.wtime >= 0 || g.btime >= 0 || g.movetime >= 0 || g.depth > 0 ||
                         g.nodes > 0 || g.mate > 0 || g.infinite || g.ponder;
    return g.refused > 0 && !limited;
}

GoPlan plan_search(const GoLimits& limits, int side_to_move, int overhead_ms,
                   SearchLimits& search) {
    GoPlan plan;
    // A "go" without any time figure keeps this value, so only its other limits or a "stop" end
    // the search.
    int time_ms = UNLIMITED_TIME_MS;
    search.depth_limit = limits.depth > 0 ? clamp_to_int(limits.depth, 1, MAX_PLY) : MAX_PLY;
    search.nodes = limits.nodes;
    search.mate_moves = clamp_to_int(limits.mate, 0, MAX_PLY);
    search.pondering = limits.ponder ? 1 : 0;
    search.exact_time = 0;
    plan.wait_for_stop = limits.infinite || limits.ponder;
    // With "infinite" the clocks and movetime are ignored, but depth, nodes and mate above still
    // hold.
    if (!limits.infinite) {
        // A "go" that meant a limit the engine could not read would
        // otherwise search until "stop": it gets the budget of a game move
        // without a clock.
        if (only_refused_limits(limits)) time_ms = DEFAULT_TIME_PER_MOVE_MS;
        const long long own = side_to_move == WHITE ? limits.wtime : limits.btime;
        if (own >= 0) time_ms = clock_budget(limits, side_to_move, overhead_ms);
        if (limits.movetime >= 0) {
            // The interface asks for exactly this long: the search may
            // start iterations until its end, unless the clock allows less.
            const int fixed = clamp_to_int(limits.movetime - overhead_ms, 1, UNLIMITED_TIME_MS);
            // This must compare before time_ms is lowered. With movetime 1000 and an overhead of
            // 50, fixed is 950: without a clock the search gets 950 ms as exact time, but with a
            // clock budget of 400 it gets 400 and exact_time stays 0.
            search.exact_time = fixed <= time_ms ? 1 : 0;
            time_ms = std::min(time_ms, fixed);
        }
    }
    // On the opponent's time the budget waits for "ponderhit".
    plan.ponderhit_time_ms = time_ms;
    // start_clock_after_ponderhit() later swaps in ponderhit_time_ms and restarts the clock, so
    // time spent pondering is not charged to the budget.
    search.time_per_move = limits.ponder ? UNLIMITED_TIME_MS : time_ms;
    return plan;
}

bool parse_setoption(const std::vector<std::string>& words, size_t first, OptionSetting& out) {
    out = OptionSetting();
    size_t i = first;
    if (i >= words.size() || words[i] != "name") return false;
    // The first "value" ends the name; a later one is part of the value's text.
    for (i++; i < words.size() && words[i] != "value"; i++)
        out.name += (out.name.empty() ? "" : " ") + words[i];
    if (i < words.size()) {
        // Set even when no word follows, so that an empty value can be told from none at all.
        out.has_value = true;
        for (i++; i < words.size(); i++) out.value += (out.value.empty() ? "" : " ") + words[i];
    }
    return !out.name.empty();
}

bool same_name(const std::string& a, const std::string& b) {
    // Equal lengths are what lets the loop index b by a's size.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string score_text(int score) {
    char text[32];
    if (score > MATE_BOUND) {
        // Turns the distance from MATE_SCORE into moves, rounded up: 1 below it gives (1 + 1) / 2
        // = 1, and 3 below gives 2.
        std::snprintf(text, sizeof text, "mate %d", (MATE_SCORE + 1 - score) / 2);
    } else if (score < -MATE_BOUND) {
        // When the engine is mated the distance is halved without rounding up: 4 above -MATE_SCORE
        // gives "mate -2", and -MATE_SCORE itself gives "mate 0".
        std::snprintf(text, sizeof text, "mate %d", -((MATE_SCORE + score) / 2));
    } else {
        std::snprintf(text, sizeof text, "cp %d", score);
    }
    return text;
}
