"""Time controls for the game tools, written the way testers say them, and
the clock that xboard keeps for each side.

    40/60     40 moves in 60 seconds, then 40 more in another 60, ...
    60+0      60 seconds for the game (sudden death); 120+1 adds a second
              after each move; 10+0.1 is the testers' fast control
    st1       a fixed 1 second a move (fractions allowed: st0.5)
    sd5       search to depth 5, on a 60-second clock that only guards
              against a search that never ends

Tools take a number of games with a control as "40/60*6". A control
gives the protocol commands that set it ("level MPS BASE INC",
"st N", "sd N", as xboard sends them), xboard's command-line flags for it,
and a fresh Clock.
"""
import re


def _minutes(seconds):
    """BASE of "level" as xboard writes it: whole minutes, else m:ss."""
    seconds = int(round(seconds))
    return "%d" % (seconds // 60) if seconds % 60 == 0 else "%d:%02d" % (seconds // 60,
                                                                         seconds % 60)


class TimeControl:
    def __init__(self, text):
        self.text = text.replace(" ", "")
        self.mps, self.base, self.inc, self.st, self.sd = 0, 0.0, 0.0, None, None
        t = self.text
        if re.fullmatch(r"st\d+(\.\d+)?", t):
            self.st = float(t[2:])
        elif re.fullmatch(r"sd\d+", t):
            self.sd = int(t[2:])
            self.base = 60.0
        elif re.fullmatch(r"\d+/\d+(\.\d+)?", t):
            mps, base = t.split("/")
            self.mps, self.base = int(mps), float(base)
        elif re.fullmatch(r"\d+(\.\d+)?\+\d+(\.\d+)?", t):
            base, inc = t.split("+")
            self.base, self.inc = float(base), float(inc)
        else:
            raise ValueError("time control %r: give 40/60, 60+0, 120+1, 10+0.1, st1 or sd5" % text)
        if self.st is None and self.base <= 0:
            raise ValueError("time control %r has no time" % text)

    def __str__(self):
        """The name testers use: 1+0, 2+1 (minutes), 10s+0.1, 40/60s, st 1, sd 5."""
        if self.st is not None:
            return "st %g" % self.st
        if self.sd is not None:
            return "sd %d" % self.sd
        base = "%g" % (self.base / 60) if self.base % 60 == 0 else "%gs" % self.base
        if self.mps:
            return "%d/%gs" % (self.mps, self.base)
        return "%s+%g" % (base, self.inc)

    def commands(self):
        """The lines xboard sends to set this control, before the position."""
        if self.st is not None:
            return ["st %g" % self.st]
        level = "level %d %s %g" % (self.mps, _minutes(self.base), self.inc)
        return [level, "sd %d" % self.sd] if self.sd is not None else [level]

    def xboard_flags(self):
        """xboard's command-line flags for this control."""
        if self.st is not None:
            if self.st != int(self.st):
                raise ValueError("xboard takes whole seconds for -st, not %g" % self.st)
            return ["-st", "0:%02d" % int(self.st) if self.st < 60 else _minutes(self.st)]
        flags = ["-tc", "%d:%02d" % (int(self.base) // 60, int(self.base) % 60)]
        if self.mps:
            flags += ["-mps", str(self.mps)]
        else:
            flags += ["-inc", "%g" % self.inc]
        if self.sd is not None:
            flags += ["-sd", str(self.sd)]
        return flags

    def adjudication_moves(self, max_moves):
        """The moves after which a game is adjudicated a draw: MAX_MOVES,
        but under a control of moves no fewer than the first control and
        five more, so that the moves after a control are played."""
        if max_moves and self.mps:
            return max(max_moves, self.mps + 5)
        return max_moves

    def game_seconds(self, moves):
        """An upper bound of one side's time for a game of MOVES moves."""
        if self.st is not None:
            return self.st * moves
        periods = 1 + (moves // self.mps if self.mps else 0)
        return self.base * periods + self.inc * moves


def controls_with_counts(texts, default):
    """[(TimeControl, games)] from texts like "40/60" or "40/60*6" (six
    games at 40/60; DEFAULT games where no count is given)."""
    out = []
    for text in texts:
        control, _, count = text.partition("*")
        out.append((TimeControl(control), int(count) if count else default))
    return out


class Clock:
    """One side's clock: milliseconds left and moves made. In fixed-time
    mode the clock is the time of the current move."""

    def __init__(self, tc):
        self.tc = tc
        self.moves = 0
        self.left = tc.st * 1000 if tc.st is not None else tc.base * 1000

    def centiseconds(self):
        """The value for "time" and "otim"."""
        return max(0, int(self.left // 10))

    def start_move(self):
        if self.tc.st is not None:
            self.left = self.tc.st * 1000

    def charge(self, used_ms):
        """Takes a move's time off the clock, then adds the increment and,
        after the last move of a control, the next control's time.
        Returns the time that was left after the move, before any
        addition (negative: the flag fell)."""
        self.left -= used_ms
        after = self.left
        self.moves += 1
        if self.tc.st is None:
            self.left += self.tc.inc * 1000
            if self.tc.mps and self.moves % self.tc.mps == 0:
                self.left += self.tc.base * 1000
        return after

    def starts_control(self):
        """Whether the side's next move is the first after a control."""
        return bool(self.tc.mps) and self.moves > 0 and self.moves % self.tc.mps == 0


def _leading_int(text):
    """A field read as the engine reads it: its leading digits (with a
    sign), 0 when there are none."""
    m = re.match(r"\s*([-+]?\d+)", text)
    return int(m.group(1)) if m else 0


class EngineBudget:
    """The budget our engine gives each of its searches under CECP, worked
    out from the lines it is sent the way interface/timecontrol.cpp does
    (the Linux or the Windows values), so that a tool can tell how long
    after its deadline each move came. Feed it every line sent to the
    engine (command()) and every move it makes (budget_of_move(), which
    gives the budget of the search that chose it)."""

    UNLIMITED_MS = 33554432
    DEFAULT_MS = 40000
    MOVE_OVERHEAD_MS = 50
    RESERVE_PERCENT = 3
    # period, period behind, latch ahead, latch behind, latch margin (ms),
    # last moves, their divisor, the low-clock rule
    TUNING = {"linux": (26, 36, 16, 25, 0, 1, 4, True),
              "windows": (30, 40, 10, 20, 3000, 2, 8, False)}
    MOVE = re.compile(r"^(usermove )?[a-h][1-8][a-h][1-8][qrbnk]?$")

    def __init__(self, build="linux"):
        self.tuning = self.TUNING[build]
        self.mps = self.inc_ms = self.opponent_ms = self.latch = 0
        self.fixed_ms = -1
        self.time_cs = None  # the last "time", until a search takes it
        self.budget_ms = self.DEFAULT_MS
        self.plies = 0

    @classmethod
    def clamp_ms(cls, count, unit_ms):
        if count <= 0:
            return 0
        return min(count * unit_ms, cls.UNLIMITED_MS)

    def cap_ms(self, clock_ms):
        reserve = max(self.MOVE_OVERHEAD_MS, clock_ms * self.RESERVE_PERCENT // 100)
        return max(0, clock_ms - reserve)

    def command(self, text):
        words = text.split()
        if not words:
            return
        word, rest = words[0], text.split(None, 1)[1] if len(words) > 1 else ""
        if word == "new":
            self.latch, self.fixed_ms, self.time_cs = 0, -1, None
            self.budget_ms, self.plies = self.DEFAULT_MS, 0
        elif word == "setboard":
            self.plies = 0
        elif word == "level" and len(words) >= 4:
            self.mps = max(0, min(_leading_int(words[1]), 1000000))
            self.inc_ms = self.clamp_ms(_leading_int(words[3]), 1000)
            self.fixed_ms = -1
        elif word == "st":
            try:
                seconds = float(rest.split()[0]) if rest else 0.0
            except ValueError:
                seconds = 0.0
            self.fixed_ms = min(int(seconds * 1000 + 0.5), self.UNLIMITED_MS) if seconds > 0 else 0
            self.budget_ms = self.fixed_ms
        elif word == "sd":
            self.budget_ms, self.time_cs = self.UNLIMITED_MS, None
        elif word == "otim":
            self.opponent_ms = self.clamp_ms(_leading_int(rest), 10)
        elif word == "time":
            self.time_cs = _leading_int(rest)
        elif word == "undo":
            self.plies = max(0, self.plies - 1)
        elif word == "remove":
            self.plies -= 2 if self.plies >= 2 else 0
        elif self.MOVE.match(text.strip()):
            self.plies += 1

    def _rule(self, t):
        period, behind, latch_ahead, latch_behind, margin, last, last_div, _ = self.tuning
        if self.mps == 0:
            budget = t // behind if t < self.opponent_ms else t // period
            return min(budget + self.inc_ms, self.UNLIMITED_MS)
        if self.latch:
            return t // latch_ahead if t > self.opponent_ms - margin else t // latch_behind
        left = self.mps - (self.plies // 2) % self.mps
        if left <= last:
            self.latch = 1
            return t // last_div
        return t // left

    def budget_of_move(self):
        """The budget (ms) of the search whose move the engine just sent;
        the move then counts as played."""
        if self.time_cs is not None:
            real = self.clamp_ms(self.time_cs, 10)
            if self.fixed_ms >= 0:
                self.budget_ms = min(self.fixed_ms, self.cap_ms(real))
            else:
                low = self.tuning[7] and self.time_cs <= 1000
                t = real
                if low:
                    t, self.opponent_ms = 4000, 4100
                budget = self._rule(t)
                if low:
                    budget = min(budget, real // 10)
                self.budget_ms = min(budget, self.cap_ms(real))
            self.time_cs = None
        self.plies += 1
        return self.budget_ms
