// The words of UCI command lines: splitting a line, the limits of "go",
// the name and value of "setoption", and how a search score is told.
// Pure functions of their text, so that every rule can be checked without
// a program on the other end.
#pragma once

#include <string>
#include <vector>

#include "search/limits.h"

// split_words() cuts a line into its blank-delimited words (blanks are
// spaces, tabs, carriage returns and the other control characters).
std::vector<std::string> split_words(const std::string& line);

// The limits a "go" command gives. A figure that was not given keeps its
// "absent" value; negative clock figures come in as 0.
struct GoLimits {
    long long wtime = -1, btime = -1;  // the clocks in milliseconds; -1 absent
    long long winc = 0, binc = 0;      // increments in milliseconds
    long long movestogo = 0;           // moves to the next control; 0 absent
    long long movetime = -1;           // milliseconds for this move; -1 absent
    long long depth = 0;               // iterations; 0 absent
    long long nodes = 0;               // nodes to search; 0 absent
    long long mate = 0;                // mate in this many moves; 0 absent
    bool infinite = false;             // search until "stop"
    bool ponder = false;               // search on the opponent's time until "ponderhit" or "stop"
    std::vector<std::string> searchmoves;  // only these root moves; empty: all
    int refused = 0;                       // words passed over, each with its complaint
};

// parse_go() reads the words after "go" (words[first] onwards). Words it
// cannot use (an unknown word, a figure that is missing or no number, a
// figure that makes no sense) are passed over and counted, and each is
// described in the complaints, one line per word, for the interface's log.
GoLimits parse_go(const std::vector<std::string>& words, size_t first,
                  std::vector<std::string>& complaints);

// What a "go" asks of the front end beside the search's own limits.
struct GoPlan {
    bool wait_for_stop = false;  // infinite or ponder: "bestmove" only after "stop" or "ponderhit"
    int ponderhit_time_ms = 0;   // a search on the opponent's time: its budget from "ponderhit"
};

// only_refused_limits() tells whether "go" asked for limits and every one
// of them was refused: such a search is timed as a game move without a
// clock (the default budget), not left to run until "stop".
bool only_refused_limits(const GoLimits& limits);

// plan_search() sets the search's limits from those of "go" for the side
// to move, given the least reserve that the budget keeps on the clock
// (the "Move Overhead" option): the budget (time_per_move, exact_time),
// the depth, the nodes, the mate and pondering; the rest of `search` is
// left as it was. It gives what is left to the front end.
GoPlan plan_search(const GoLimits& limits, int side_to_move, int overhead_ms, SearchLimits& search);

// clock_budget() is the budget of a move played on the clock: the
// protocol's budget rule with the moves to go that the interface gives,
// capped by the clock less its reserve (a share of the clock, never less
// than the overhead); at least 1 ms.
int clock_budget(const GoLimits& limits, int side_to_move, int overhead_ms);

// The name and value of "setoption name N [value V]": names and values may
// hold blanks, kept as single spaces.
struct OptionSetting {
    std::string name;
    std::string value;
    bool has_value = false;
};

// parse_setoption() reads the words after "setoption"; false when no name
// is given.
bool parse_setoption(const std::vector<std::string>& words, size_t first, OptionSetting& out);

// same_name() compares option names the way UCI asks: without regard to
// case.
bool same_name(const std::string& a, const std::string& b);

// The largest figure that parse_number() gives: 10^15, more than any
// count or time of a search can use.
inline constexpr long long NUMBER_LIMIT = 1000000000000000LL;

// parse_number() reads a whole word as a decimal integer (an optional sign
// and digits only), held between -NUMBER_LIMIT and NUMBER_LIMIT; false for
// anything else.
bool parse_number(const std::string& word, long long& out);

// number_remark() tells what the interface should hear about a word that
// parse_number() read as value: "" when the word is the value written
// plainly; else (a figure beyond NUMBER_LIMIT, which was held there, or
// a plus sign) the word quoted and what it was taken as, for example
// "'+4' taken as 4".
std::string number_remark(const std::string& word, long long value);

// quote_word() quotes a word of the interface's for a complaint: in single
// quotes, cut short after 80 characters, anything unprintable shown as '?'.
std::string quote_word(const std::string& word);

// score_text() tells a root score as UCI wants it: "cp X" in centipawns,
// or "mate N" in moves, negative when the engine is mated.
std::string score_text(int score);
