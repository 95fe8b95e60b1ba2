// The report the search starts with: it shows nothing and no input stops
// a search, until a front end installs its own.
#include "search/report.h"

static void no_root_move(Worker&, int, int) {}
static void no_line(Worker&, int, int) {}
static bool never_stops(Worker&) { return false; }
static void nothing(Worker&) {}
static void no_game_end(Worker&, bool) {}
static void no_move(Worker&, int, bool) {}

const SearchReport silent_report = {
    no_root_move, no_line, no_line, never_stops, nothing, no_game_end,
    no_game_end,  no_move, nothing, nothing,     no_move,
};

const SearchReport* search_report = &silent_report;

void set_search_report(const SearchReport& report) { search_report = &report; }
