// What the front ends show of a search: thinking lines, moves and the
// console's statistics, each front end in its own form, and the two
// reports (search/report.h) that the console and the protocol install.
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

#include <cstdint>

#include "interface/thinkingclock.h"
#include "search/report.h"

// The console's texts: the thinking line of iteration depth (blanks and a
// carriage return first, then depth, minutes:seconds, score in pawns,
// nodes per second and at most 8 moves of pv_table[0]), the move at
// move_list[index] in the console's letters ("Pe2-e4", "Cg1xf3", "Pe7-e8D")
// and the closing statistics (the build's own wording).
void print_console_thinking(Worker& w, int depth, int score);
void print_console_move(Worker& w, int index);
void print_console_statistics(Worker& w);

// The protocol's texts: the thinking line "depth score centiseconds nodes"
// with at most 12 moves, and "move e7e8q" (flushed).
void print_protocol_thinking(Worker& w, int depth, int score);
void print_protocol_move(Worker& w, int index);

// print_thinking() and print_move() print in the form of the session's
// xboard_mode.
// A thinking line of a stopped search is a line end alone in both forms.
void print_thinking(const Session& s, Worker& w, int depth, int score);
void print_move(const Session& s, Worker& w, int index);

extern const SearchReport console_report;
extern const SearchReport xboard_report;
