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

// The clock settings that the protocol loop keeps between commands.
struct ClockSettings {
    int moves_per_control = 0;  // 0: the whole game is one period
    int increment_ms = 0;       // added per move in incremental play
    int opponent_time_ms = 0;   // the opponent's clock, from "otim"
    int control_latch = 0;      // set once the last move before a control was budgeted
};

// clamp_ms() turns a count of units of unit_ms milliseconds, as an
// interface sends it, into milliseconds between 0 and UNLIMITED_TIME_MS.
int clamp_ms(long long count, int unit_ms);

// level_settings() takes the figures of "level MPS BASE INC": the moves of
// a period and the increment in seconds (the base time is not used; the
// "time" commands tell the clock as it runs).
void level_settings(ClockSettings& clock, long long moves, long long increment_s);

// time_budget() gives the budget of the engine's next move from its own
// clock (centiseconds, as "time" sends it), the plies played since the
// game was set up and the side to move. It may set the control latch and,
// when the clock is low, the opponent's time.
int time_budget(ClockSettings& clock, long long centiseconds, int plies_played, int side_to_move);
