// The budget rules of the protocol clock commands.
#include "interface/timecontrol.h"

#include <algorithm>
#include <cmath>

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
    return std::max(0, clock_ms - reserve);
}

int moves_to_control(int moves_per_control, int moves_made) {
    return moves_per_control - moves_made % moves_per_control;
}

void level_settings(ClockSettings& clock, long long moves, long long increment_s) {
    clock.moves_per_control = static_cast<int>(std::clamp<long long>(moves, 0, 1000000));
    clock.increment_ms = clamp_ms(increment_s, 1000);
    clock.fixed_time_ms = -1;
}

#if VERDALO_WINDOWS
// A whole game in one period: a 30th of the clock, a 40th when behind the
// opponent, plus the increment.
static int single_period_budget(const ClockSettings& clock, int t) {
    int budget = clock.opponent_time_ms > t ? t / 40 : t / 30;
    if (clock.increment_ms > 0) budget += clock.increment_ms;
    return std::min(budget, UNLIMITED_TIME_MS);
}

static int clock_rule_budget(ClockSettings& clock, int t, int plies_played) {
    if (clock.moves_per_control == 0) return single_period_budget(clock, t);
    if (clock.control_latch) return clock.opponent_time_ms - 3000 < t ? t / 10 : t / 20;

    const int left = moves_to_control(clock.moves_per_control, plies_played / 2);
    // The last two moves before the control take an eighth and set the
    // latch; a period of one move has only its last, and spending the
    // whole clock on it would lose on time.
    if (left == 2 || left == 1) {
        clock.control_latch = 1;
        return t / 8;
    }
    return t / left;
}

int time_budget(ClockSettings& clock, long long centiseconds, int plies_played) {
    const int t = clamp_ms(centiseconds, 10);
    const int budget =
        clock.fixed_time_ms >= 0 ? clock.fixed_time_ms : clock_rule_budget(clock, t, plies_played);
    return std::min(budget, clock_cap_ms(clock, t));
}
#else
// A whole game in one period: a 26th of the clock, a 36th when behind the
// opponent, plus the increment.
static int single_period_budget(const ClockSettings& clock, int t) {
    int budget = t < clock.opponent_time_ms ? t / 36 : t / 26;
    if (clock.increment_ms > 0) budget += clock.increment_ms;
    return std::min(budget, UNLIMITED_TIME_MS);
}

int time_budget(ClockSettings& clock, long long centiseconds, int plies_played) {
    const int real_ms = clamp_ms(centiseconds, 10);
    if (clock.fixed_time_ms >= 0)
        return std::min(clock.fixed_time_ms, clock_cap_ms(clock, real_ms));
    const bool low_time = centiseconds <= 1000;

    // With ten seconds or less the rule spends as if four seconds were
    // left, and behind an opponent with a tenth of a second more.
    int t = real_ms;
    if (low_time) {
        t = 4000;
        clock.opponent_time_ms = 4100;
    }

    int budget;
    if (clock.moves_per_control == 0) {
        budget = single_period_budget(clock, t);
    } else if (clock.control_latch) {
        budget = t > clock.opponent_time_ms ? t / 16 : t / 25;
    } else {
        const int left = moves_to_control(clock.moves_per_control, plies_played / 2);
        if (left == 1) {
            clock.control_latch = 1;
            budget = t / 4;
        } else {
            budget = t / left;
        }
    }

    // Pretending to have four seconds must not lose on time: never spend
    // more than a tenth of what is really left.
    if (low_time) budget = std::min(budget, real_ms / 10);
    return std::min(budget, clock_cap_ms(clock, real_ms));
}
#endif
