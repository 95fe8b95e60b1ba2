// The budget rules of the protocol clock commands.
#include "interface/timecontrol.h"

#include <algorithm>
#include <cmath>

#include "platform/build.h"

int clamp_ms(long long count, int unit_ms) {
    if (count <= 0) return 0;
    if (count >= UNLIMITED_TIME_MS / unit_ms + 1) return UNLIMITED_TIME_MS;
    return static_cast<int>(std::min<long long>(count * unit_ms, UNLIMITED_TIME_MS));
}

int seconds_ms(double seconds) {
    if (!(seconds > 0)) return 0;  // NaN too
    if (seconds >= UNLIMITED_TIME_MS / 1000.0) return UNLIMITED_TIME_MS;
    return static_cast<int>(std::lround(seconds * 1000));
}

int clock_cap_ms(const ClockSettings& clock, int clock_ms) {
    const int reserve = std::max(clock.move_overhead_ms, clock_ms * RESERVE_PERCENT / 100);
    const int share = static_cast<int>(static_cast<long long>(clock_ms) * MOST_PERCENT / 100);
    return std::max(0, std::min(clock_ms - reserve, share - clock.move_overhead_ms));
}

int moves_to_control(int moves_per_control, int moves_made) {
    return moves_per_control - moves_made % moves_per_control;
}

void level_settings(ClockSettings& clock, long long moves, long long increment_s) {
    clock.moves_per_control = static_cast<int>(std::clamp<long long>(moves, 0, 1000000));
    clock.increment_ms = clamp_ms(increment_s, 1000);
    clock.fixed_time_ms = -1;
}

// The divisors of the two builds' clock rules, side by side.
struct ClockTuning {
    int period_divisor;         // a whole game in one period: this share of the clock
    int period_divisor_behind;  // ... when the opponent has more time
    int latch_divisor_ahead;    // once the last moves before a control were budgeted
    int latch_divisor_behind;
    int latch_margin_ms;         // "ahead" after the latch: more than the opponent less this
    int last_moves;              // the moves before a control that take a share and set the latch
    int last_moves_divisor;      // that share
    bool pretends_four_seconds;  // the low-clock rule below
};

// clang-format off
inline constexpr ClockTuning linux_clock_tuning   = {26, 36, 16, 25,    0, 1, 4, true};
inline constexpr ClockTuning windows_clock_tuning = {30, 40, 10, 20, 3000, 2, 8, false};
// clang-format on

inline constexpr const ClockTuning& clock_tuning =
    build_choice(linux_clock_tuning, windows_clock_tuning);

// A whole game in one period: a share of the clock, a smaller one when
// behind the opponent, plus the increment.
static int single_period_budget(const ClockSettings& clock, int t) {
    int budget = t < clock.opponent_time_ms ? t / clock_tuning.period_divisor_behind
                                            : t / clock_tuning.period_divisor;
    if (clock.increment_ms > 0) budget += clock.increment_ms;
    return std::min(budget, UNLIMITED_TIME_MS);
}

// The clock rule proper: a share of the clock t by the moves left to the
// control, the last moves before it a fixed share. Spending the whole
// clock on the last move of a period would lose on time, so those moves
// set the latch and take a share; after the latch the rule spends by the
// opponent's clock until the next period's count begins.
static int clock_rule_budget(ClockSettings& clock, int t, int plies_played) {
    if (clock.moves_per_control == 0) return single_period_budget(clock, t);
    if (clock.control_latch)
        return t > clock.opponent_time_ms - clock_tuning.latch_margin_ms
                   ? t / clock_tuning.latch_divisor_ahead
                   : t / clock_tuning.latch_divisor_behind;
    const int left = moves_to_control(clock.moves_per_control, plies_played / 2);
    if (left <= clock_tuning.last_moves) {
        clock.control_latch = 1;
        return t / clock_tuning.last_moves_divisor;
    }
    return t / left;
}

int time_budget(ClockSettings& clock, long long centiseconds, int plies_played) {
    const int real_ms = clamp_ms(centiseconds, 10);
    if (clock.fixed_time_ms >= 0)
        return std::min(clock.fixed_time_ms, clock_cap_ms(clock, real_ms));

    // The Linux rule spends, with ten seconds or less, as if four seconds
    // were left, and behind an opponent with a tenth of a second more.
    const bool low_time = clock_tuning.pretends_four_seconds && centiseconds <= 1000;
    int t = real_ms;
    if (low_time) {
        t = 4000;
        clock.opponent_time_ms = 4100;
    }
    int budget = clock_rule_budget(clock, t, plies_played);
    // Pretending to have four seconds must not lose on time: never spend
    // more than a tenth of what is really left.
    if (low_time) budget = std::min(budget, real_ms / 10);
    return std::min(budget, clock_cap_ms(clock, real_ms));
}
