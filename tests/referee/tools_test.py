#!/usr/bin/env python3
"""Cases for the game tools' own rules: the ends of a game that the referee
must see, the clock it keeps, the commands and xboard flags of each
control, and the clock figures read back from an xboard debug log.

    tools_test.py
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import chess_rules  # noqa: E402
from time_control import Clock, EngineBudget, TimeControl, controls_with_counts  # noqa: E402
from xboard_run import debug_log_moves  # noqa: E402

# (start FEN, moves, expected outcome or None)
ENDINGS = [
    (chess_rules.START_FEN, "f2f3 e7e5 g2g4 d8h4", ("0-1", "Black mates")),
    ("7k/5Q2/6K1/8/8/8/8/8 w - - 0 1", "f7g7", ("1-0", "White mates")),
    ("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7", ("1/2-1/2", "stalemate")),
    ("8/8/8/4k3/8/8/3K1N2/8 w - - 0 1", "", ("1/2-1/2", "insufficient material")),
    ("8/8/8/4k3/8/8/2BK1B2/8 w - - 0 1", "", None),  # bishops on both colours
    ("8/8/2b5/4k3/8/8/2BK4/8 w - - 0 1", "", ("1/2-1/2", "insufficient material")),
    ("8/8/8/4k3/8/8/3K4/R7 w - - 99 80", "a1a2", ("1/2-1/2", "fifty-move rule")),
    ("8/8/8/4k3/8/8/3K4/R7 w - - 98 80", "a1a2", None),
    # Mate on the hundredth half-move is mate.
    ("6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", "a1a8", ("1-0", "White mates")),
    (chess_rules.START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
     ("1/2-1/2", "threefold repetition")),
    (chess_rules.START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1", None),
    # The first position had an en-passant capture that can be played, its
    # repetitions do not: two occurrences only.
    ("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "e8d7 e1d1 d7e8 d1e1 e8d7 e1d1 d7e8 d1e1", None),
]

# (move text, FEN, legal?)
MOVES = [
    ("e1g1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", True),
    ("e1g1", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", False),
    ("e1c1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", True),
    ("e1g1", "r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", False),  # through an attacked f1
    ("e1g1", "r3k2r/8/8/8/8/8/8/R3K1rR w KQkq - 0 1", False),
    ("e5d6", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", True),
    ("e5d6", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", False),
    ("a7a8n", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", True),
    ("a7a8", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", True),  # a queen
    ("a7a8k", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", False),
    ("e2e4", "4k3/8/8/8/8/8/4P3/4K2r w - - 0 1", False),  # the king is in check
    ("a1a8", chess_rules.START_FEN, False),
    ("e2e5", chess_rules.START_FEN, False),
]

# (control, commands, xboard flags)
CONTROLS = [
    ("60+0", ["level 0 1 0"], ["-tc", "1:00", "-inc", "0"]),
    ("120+1", ["level 0 2 1"], ["-tc", "2:00", "-inc", "1"]),
    ("10+0.1", ["level 0 0:10 0.1"], ["-tc", "0:10", "-inc", "0.1"]),
    ("40/60", ["level 40 1 0"], ["-tc", "1:00", "-mps", "40"]),
    ("st1", ["st 1"], ["-st", "0:01"]),
    ("st0.5", ["st 0.5"], None),
    ("sd5", ["level 0 1 0", "sd 5"], ["-tc", "1:00", "-inc", "0", "-sd", "5"]),
]

# (what, lines sent to the engine before its move, budgets of its moves
# in ms): our engine's clock rule (interface/timecontrol.cpp), each list
# of lines followed by one move of the engine.
BUDGETS = [
    ("40 moves, first move", [["level 40 5 0", "otim 30000", "time 30000"]], [300000 // 40]),
    ("one period, level", [["level 0 1 0", "time 6000", "otim 6000", "go"]], [60000 // 26]),
    ("one period, behind, increment", [["level 0 2 12", "otim 9000", "time 6000"]],
     [60000 // 36 + 12000]),
    ("ten seconds or less", [["level 0 1 0", "otim 50000", "time 900", "e2e4"]], [4000 // 36]),
    ("fixed time, capped by the clock", [["st 1", "time 5000"], ["time 60"]], [1000, 600 - 50]),
    ("no time since the last budget", [["st 2", "time 5000"], ["e2e4"]], [2000, 2000]),
    ("the last move before the control, then the latch",
     [["level 40 1 0"] + ["a2a3"] * 78 + ["otim 30000", "time 3000"],
      ["e7e5", "otim 20000", "time 30000"]], [30000 // 4, 300000 // 16]),
    ("new forgets the latch", [["level 40 1 0"] + ["a2a3"] * 78 + ["time 3000"],
                               ["new", "level 40 1 0", "time 3000"]], [30000 // 4, 30000 // 40]),
]

DEBUG_LOG = """\
515 >first : time 6000
515 >first : otim 6000
515 >first : go
1515 <first : move e2e4
1516 >second: time 6000
1516 >second: otim 5000
1516 >second: e2e4
1516 >second: go
3516 <second: move e7e5
3517 >first : time 5000
3517 >first : otim 4000
3517 >first : g1f3
4017 <first : move g1f3
4018 >first : result 1-0 {done}
4019 <first : move a2a3
"""


def check(name, got, expected, failures):
    if got != expected:
        failures.append("%s: got %r, expected %r" % (name, got, expected))


def main():
    failures = []
    for fen, moves, expected in ENDINGS:
        game = chess_rules.Game(fen)
        for text in moves.split():
            move = game.position.parse_move(text)
            if move is None:
                failures.append("%s: %s is not legal" % (fen, text))
                break
            game.play(move)
        check("end of %s after %r" % (fen, moves), game.outcome(), expected, failures)
    for text, fen, legal in MOVES:
        check("%s in %s" % (text, fen), chess_rules.Position(fen).parse_move(text) is not None,
              legal, failures)
    for text, commands, flags in CONTROLS:
        tc = TimeControl(text)
        check("commands of %s" % text, tc.commands(), commands, failures)
        try:
            got = tc.xboard_flags()
        except ValueError:
            got = None
        check("xboard flags of %s" % text, got, flags, failures)
    check("adjudication", [TimeControl(t).adjudication_moves(30) for t in ("40/60", "60+0")],
          [45, 30], failures)
    check("counts", [(str(tc), n) for tc, n in controls_with_counts(["sd5*12", "st1"], 4)],
          [("sd 5", 12), ("st 1", 4)], failures)
    # 2 moves a control of 10 s: the clock after each move, refilled after
    # the second; the fourth move starts a control again.
    clock, lefts = Clock(TimeControl("2/10")), []
    for used in (3000, 4000, 1000, 16000):
        starts = clock.starts_control()
        lefts.append((clock.charge(used), round(clock.left), starts))
    check("clock of 2/10", lefts, [(7000, 7000, False), (3000, 13000, False),
                                   (12000, 12000, True), (-4000, 6000, False)], failures)
    clock = Clock(TimeControl("10+0.5"))
    check("increment", (clock.charge(2000), clock.left), (8000, 8500), failures)
    clock = Clock(TimeControl("st1"))
    clock.charge(900)
    clock.start_move()
    check("fixed time a move", clock.left, 1000, failures)
    for what, searches, expected in BUDGETS:
        budget, got = EngineBudget(), []
        for lines in searches:
            for line in lines:
                budget.command(line)
            got.append(budget.budget_of_move())
        check("budget: " + what, got, expected, failures)
    with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as f:
        f.write(DEBUG_LOG)
    moves = debug_log_moves(f.name, TimeControl("1/60"))
    os.unlink(f.name)
    check("moves of the debug log",
          [(m.side, m.number, m.used_ms, m.clock_ms, m.left_ms, m.after_control, m.budget_ms)
           for m in moves],
          [("w", 1, 1000, 60000, 59000, False, 60000 // 26),
           ("b", 1, 2000, 60000, 58000, False, 60000 // 26),
           ("w", 2, 500, 50000, 49500, True, 50000 // 26)], failures)
    for failure in failures:
        print(failure)
    print("%s" % ("FAILED" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
