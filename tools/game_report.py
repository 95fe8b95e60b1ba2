"""What the game tools report: each game's result, forfeits and clock
figures, and a table per time control.

A game is a GameRecord with one MoveRecord per move of either side. The
referee fills them as it plays; tools/soak.py fills them from xboard's
debug log. The figures are of the engine under test ("ours"; both sides
when it plays itself):

  share     the largest part of the clock that one move used
  low       the lowest time left on the clock after a move
  mean      the mean time of a move
  control   the first move after each control: time used and the clock
            it was taken from
"""
import statistics

FAULT_CAUSES = ("illegal move or false claim", "crash or disconnect", "time forfeit",
                "illegal move", "false claim", "crash", "no answer",
                "rejected a legal move")


class MoveRecord:
    def __init__(self, side, number, used_ms, clock_ms, left_ms, after_control):
        self.side = side  # "w" or "b"
        self.number = number  # the side's own move count, from 1
        self.used_ms = used_ms
        self.clock_ms = clock_ms  # the clock when the move was asked for
        self.left_ms = left_ms  # the clock after the move, before additions
        self.after_control = after_control
        self.budget_ms = None  # the budget our engine's rule gave the search, when known

    def late_ms(self):
        """How long after the search's deadline the move came; negative
        when the search ended on its own before it."""
        return self.used_ms - self.budget_ms

    def share(self):
        return self.used_ms / self.clock_ms if self.clock_ms > 0 else 0.0


class GameRecord:
    def __init__(self, number, tc, white, black, opening, ponder, ours):
        self.number = number
        self.tc = tc  # the TimeControl
        self.white, self.black = white, black
        self.opening = opening
        self.ponder = ponder
        self.ours = ours  # the sides played by the engine under test: "w", "b" or "wb"
        self.result = "*"
        self.reason = "not played"
        self.forfeit = None  # (side, cause) of a side that lost by a fault
        self.problems = []  # faults that did not decide the game
        self.notes = []  # remarks that are no fault (an exit status)
        self.moves = []
        self.dir = None  # where the game's files are

    def our_moves(self):
        return [m for m in self.moves if m.side in self.ours]

    def faulty(self):
        return self.result == "*" or self.forfeit is not None or bool(self.problems)

    def points(self):
        """Points of the engine under test (of white when it plays itself)."""
        side = "w" if "w" in self.ours else "b"
        if self.result == "1/2-1/2":
            return 0.5
        if self.result in ("1-0", "0-1"):
            return 1.0 if (self.result == "1-0") == (side == "w") else 0.0
        return None

    def describe(self):
        ours = self.our_moves()
        text = "game %3d  %-7s %s - %s  opening %2d%s  %-7s %3d plies  %s" % (
            self.number, self.tc, self.white, self.black, self.opening,
            "  ponder" if self.ponder else "", self.result, len(self.moves), self.reason)
        if self.forfeit:
            text += "  FORFEIT %s: %s" % ("white" if self.forfeit[0] == "w" else "black",
                                         self.forfeit[1])
        if ours:
            top = max(ours, key=MoveRecord.share)
            low = min(ours, key=lambda m: m.left_ms)
            text += "\n          largest share %.1f%% (move %d, %.2f s of %.2f s)" % (
                100 * top.share(), top.number, top.used_ms / 1000, top.clock_ms / 1000)
            text += "  lowest clock %.2f s  mean %.2f s" % (
                low.left_ms / 1000, statistics.mean(m.used_ms for m in ours) / 1000)
            for m in ours:
                if m.after_control:
                    text += "\n          first move after a control: %s move %d, %.2f s of %.2f s" \
                            " (%.1f%%)" % ("white" if m.side == "w" else "black", m.number,
                                           m.used_ms / 1000, m.clock_ms / 1000, 100 * m.share())
        for problem in self.problems:
            text += "\n          ! " + problem
        return text


def cause_of(forfeit_text):
    for cause in FAULT_CAUSES:
        if forfeit_text.startswith(cause):
            return cause
    return forfeit_text


def summary(games, title="per time control", key=lambda g: str(g.tc)):
    """The table of the games by time control (or by KEY), as text."""
    rows = []
    head = ("%-16s %5s %11s %-26s %8s %8s %7s %s" %
            ("control", "games", "W/D/L", "forfeits (ours/theirs)", "share", "low clk",
             "mean", "first after control (max share)"))
    by_tc = {}
    for g in games:
        by_tc.setdefault(key(g), []).append(g)
    for tc, group in by_tc.items():
        pts = [g.points() for g in group]
        wins, draws, losses = pts.count(1.0), pts.count(0.5), pts.count(0.0)
        unfinished = pts.count(None)
        causes = {}
        for g in group:
            for side, cause in ([g.forfeit] if g.forfeit else []):
                who = "ours" if side in g.ours else "theirs"
                key = cause_of(cause)
                causes.setdefault(key, [0, 0])[0 if who == "ours" else 1] += 1
            for p in g.problems:
                causes.setdefault(cause_of(p), [0, 0])[0] += 1
        forfeits = ", ".join("%s %d/%d" % (k, v[0], v[1]) for k, v in causes.items()) or "none"
        ours = [m for g in group for m in g.our_moves()]
        share = "%.1f%%" % (100 * max(m.share() for m in ours)) if ours else "-"
        low = "%.2f s" % (min(m.left_ms for m in ours) / 1000) if ours else "-"
        mean = "%.2f s" % (statistics.mean(m.used_ms for m in ours) / 1000) if ours else "-"
        firsts = [m for m in ours if m.after_control]
        first = "-"
        if firsts:
            top = max(firsts, key=MoveRecord.share)
            first = "%d moves, mean %.2f s, max %.1f%% (%.2f s of %.2f s)" % (
                len(firsts), statistics.mean(m.used_ms for m in firsts) / 1000,
                100 * top.share(), top.used_ms / 1000, top.clock_ms / 1000)
        wdl = "%d/%d/%d" % (wins, draws, losses) + ("+%d*" % unfinished if unfinished else "")
        rows.append("%-16s %5d %11s %-26s %8s %8s %7s %s" % (tc, len(group), wdl, forfeits,
                                                              share, low, mean, first))
    return "%s\n%s\n%s" % (title, head, "\n".join(rows))


def _percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, -(-len(ordered) * p // 100) - 1)]


# A search whose move came later than this before its deadline ran into
# the deadline (the clocks of xboard and of the engine start a little
# apart); the others ended on their own rule first.
AT_DEADLINE_MS = -2


def latency_summary(games, title="time from the deadline to the move, per time control",
                    key=lambda g: str(g.tc)):
    """The table of our searches' moves against their deadlines (the
    budget of the engine's own rule, time_control.EngineBudget): those
    that ran into the deadline, with the median, 99th percentile and
    maximum time from it to the move, and those that ended on their own
    before it."""
    head = "%-16s %8s %10s %8s %8s %8s %10s  %s" % (
        "control", "searches", "deadline", "median", "p99", "max", "own stop",
        "latest move (game, side, move: ms after the deadline)")
    rows = []
    by_key = {}
    for g in games:
        by_key.setdefault(key(g), []).append(g)
    for name, group in by_key.items():
        timed = [(m.late_ms(), g.number, m) for g in group for m in g.our_moves()
                 if m.budget_ms is not None]
        if not timed:
            rows.append("%-16s %8d" % (name, 0))
            continue
        late = [t for t, _, _ in timed if t >= AT_DEADLINE_MS]
        worst = max(timed, key=lambda x: x[0])
        figures = ("%8d %8d %8d" % (statistics.median(late), _percentile(late, 99), max(late))
                   if late else "%8s %8s %8s" % ("-", "-", "-"))
        rows.append("%-16s %8d %10d %s %10d  game %d %s %d: %d" % (
            name, len(timed), len(late), figures, len(timed) - len(late), worst[1],
            worst[2].side, worst[2].number, worst[0]))
    return "%s\n%s\n%s" % (title, head, "\n".join(rows))
