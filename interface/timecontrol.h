// How much of the clock the engine spends on one move, from the
// interface's clock commands: "st", "sd", "level", "otim" and "time".
// Pure functions of the clock settings, so that every budget can be
// checked without a game on the board.
#pragma once

#include "search/limits.h"

// The longest budget of a search, in milliseconds (2 to the 25th). "sd"
// sets it so that the depth alone ends the search; every other budget is
// held below it, so that no clock figure can overflow.
inline constexpr int UNLIMITED_TIME_MS = NO_TIME_LIMIT_MS;

// A move is never budgeted the whole clock: a reserve stays for what the
// clock counts besides the search (the process's start-up, the pipes, the
// interface's own delay). The reserve is a share of the clock, and never
// less than the move overhead, a setting of its own (a UCI front end
// offers it as "Move Overhead").
inline constexpr int RESERVE_PERCENT = 3;
// Nor more than this share of the clock less the overhead: a move that
// took nearly all of a short clock would leave the next ones nothing.
inline constexpr int MOST_PERCENT = 80;
inline constexpr int DEFAULT_MOVE_OVERHEAD_MS = 50;

// The clock settings that the protocol loop keeps between commands.
struct ClockSettings {
    int moves_per_control = 0;  // 0: the whole game is one period
    int increment_ms = 0;       // added per move in incremental play
    int opponent_time_ms = 0;   // the opponent's clock, from "otim"
    int control_latch = 0;      // set once the last move before a control was budgeted
    // The time of every move from "st", in milliseconds, -1 when none: it
    // holds until "new" or "level", and a "time" only caps it by the clock.
    int fixed_time_ms = -1;
    int move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;  // the least clock reserve
    // The engine's clock from the last "time", in centiseconds, waiting
    // until the engine's next move is budgeted from it.
    bool own_time_waiting = false;
    long long own_time_cs = 0;
};

// clamp_ms() turns a count of units of unit_ms milliseconds, as an
// interface sends it, into milliseconds between 0 and UNLIMITED_TIME_MS.
int clamp_ms(long long count, int unit_ms);

// seconds_ms() turns seconds, fractions included, as "st" sends them into
// milliseconds between 0 and UNLIMITED_TIME_MS, to the nearest one.
int seconds_ms(double seconds);

// level_settings() takes the figures of "level MPS BASE INC": the moves of
// a period and the increment in seconds (the base time is not used; the
// "time" commands tell the clock as it runs). A fixed time per move ends.
void level_settings(ClockSettings& clock, long long moves, long long increment_s);

// time_budget() gives the budget of the move the engine is about to make
// from its own clock (centiseconds, as "time" sends it) and the plies
// played since the game's start or set-up. Whichever side moved first,
// the engine has made plies_played / 2 moves of its own, and the moves
// left to the control count this move: the last move of a period has one
// left, the first of the next a whole period's worth. It may set the
// control latch and, when the clock is low, the opponent's time. With a
// fixed time per move in force, the budget is that time instead. Either
// way the budget is capped by clock_cap_ms().
int time_budget(ClockSettings& clock, long long centiseconds, int plies_played);

// clock_cap_ms() is the most a move may be budgeted with clock_ms on the
// clock: the clock less its reserve, never below 0.
int clock_cap_ms(const ClockSettings& clock, int clock_ms);

// moves_to_control() is how many moves the engine still has to make up
// to and including the next control, this move included, after
// moves_made moves of its own; a period of at least one move.
int moves_to_control(int moves_per_control, int moves_made);
