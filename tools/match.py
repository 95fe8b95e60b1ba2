#!/usr/bin/env python3
"""Plays verdalo against a Debian chess engine under Debian's xboard and
reports the result.

    match.py --opponent phalanx --games 30 --tc 40/60 --jobs 7

Every game is one run of xboard in match mode (-mg 1) on a shared virtual
display, so that a crash ends one game and not the match. Games start from
the positions of tools/data/openings.fen, each position twice with the
colours swapped; games run side by side. xboard runs apart from the
account's settings: it neither reads nor writes ~/.xboardrc
(tools/xboard_run.py). At the end the tool prints every
game's ending and the wins, draws and losses of verdalo, its score and an
Elo estimate with a 95% error margin.

With --strict the exit status is 1 unless every game ended by mate,
resignation, a draw rule or an adjudication, with no illegal move, time
forfeit, crash or disconnect of either side; tests/xboard.cmake runs two
games so.
"""
import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from xboard_run import (VirtualDisplay, classify, debug_log_problems, game_path,  # noqa: E402
                        isolated_xboard, read_pgn, write_script)


def opponent_command(name, work):
    """The command line xboard starts for the opponent, and whether it
    speaks UCI through polyglot."""
    if name == "fairymax":
        # Debian's Fairy-Max 5.0b often crashes on xboard's "computer"
        # command: a small filter keeps that line from it.
        script = os.path.join(work, "fairymax.sh")
        write_script(script, "#!/bin/sh\ngrep --line-buffered -v '^computer$' | exec %s\n"
                     % game_path("fairymax"))
        return script
    if name == "phalanx":
        return game_path("phalanx")
    if name == "sjeng":
        return game_path("sjeng")
    if name == "hoichess":
        return game_path("hoichess") + " --xboard"
    if name == "gnuchess":
        # Its own xboard mode often never answers; its UCI mode through
        # polyglot does.
        ini = os.path.join(work, "gnuchess.ini")
        with open(ini, "w") as f:
            f.write("[PolyGlot]\nEngineCommand = %s --uci\nEngineDir = %s\nBook = false\n"
                    "[Engine]\n" % (game_path("gnuchess"), work))
        return "%s %s" % (game_path("polyglot"), ini)
    raise SystemExit("unknown opponent %s" % name)


def time_control_flags(tc):
    """40/60 is 40 moves in 60 seconds; 60+1 is 60 seconds and one more
    per move."""
    m = re.fullmatch(r"(\d+)/(\d+)", tc)
    if m:
        seconds = int(m.group(2))
        return ["-mps", m.group(1), "-tc", "%d:%02d" % (seconds // 60, seconds % 60)], \
            int(m.group(2))
    m = re.fullmatch(r"(\d+)\+(\d+)", tc)
    if m:
        seconds = int(m.group(1))
        return ["-tc", "%d:%02d" % (seconds // 60, seconds % 60), "-inc", m.group(2)], seconds
    raise SystemExit("time control %s: give moves/seconds (40/60) or seconds+increment (60+1)"
                     % tc)


class Game:
    def __init__(self, number, opening, verdalo_white, ponder):
        self.number = number
        self.opening = opening
        self.verdalo_white = verdalo_white
        self.ponder = ponder
        self.result = "*"
        self.comment = ""
        self.ending = "not played"
        self.fault = True
        self.moves = 0
        self.problems = []
        self.dir = None

    def points(self):
        """verdalo's points, or None for an unfinished game."""
        if self.result == "1/2-1/2":
            return 0.5
        if self.result == "1-0":
            return 1.0 if self.verdalo_white else 0.0
        if self.result == "0-1":
            return 0.0 if self.verdalo_white else 1.0
        return None

    def describe(self, opponent):
        colour = "white" if self.verdalo_white else "black"
        p = self.points()
        outcome = {1.0: "win", 0.5: "draw", 0.0: "loss", None: "no result"}[p]
        text = "game %2d  verdalo %-5s opening %2d  %-7s %3d moves  %-4s  %s {%s}%s" % (
            self.number, colour, self.opening, self.result, self.moves, outcome, self.ending,
            self.comment, "  ponder" if self.ponder else "")
        for problem in self.problems:
            text += "\n         ! " + problem
        return text


def scan_debug_log(path, game):
    game.problems += debug_log_problems(path)


def parse_pgn(path, game):
    record = read_pgn(path)
    if record is None:
        game.ending, game.fault = "no game record", True
        return
    game.result, game.comment, game.moves, _ = record
    game.ending, game.fault = classify(game.comment)
    if game.result == "*":
        game.fault = True


def play(game, args, display, base_seconds):
    work = tempfile.mkdtemp(prefix="game%02d-" % game.number, dir=args.out)
    game.dir = work
    verdalo = os.path.abspath(args.engine)
    opponent = opponent_command(args.opponent, work)
    first, second = (verdalo, opponent) if game.verdalo_white else (opponent, verdalo)
    tc_flags, _ = time_control_flags(args.tc)
    command = isolated_xboard(work, [
        "-noGUI", "-mg", "1",
        "-fcp", first, "-fd", work, "-scp", second, "-sd", work,
        *tc_flags,
        "-sgf", os.path.join(work, "game.pgn"),
        "-debug", "-nameOfDebugFile", os.path.join(work, "debug.log"),
        "-autoCallFlag", "true", "-testClaims", "true",
        "-ponderNextMove", "true" if game.ponder else "false",
        "-lpf", os.path.abspath(args.openings), "-lpi", str(game.opening),
        *(["-adjudicateDrawMoves", str(args.max_moves)] if args.max_moves else []),
        "-xexit"])
    env = dict(os.environ, DISPLAY=display)
    # A game cannot last longer than both clocks with a generous allowance
    # for the periods after the first.
    limit = 30 + base_seconds * 2 * 6
    with open(os.path.join(work, "xboard.out"), "w") as out:
        try:
            subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.STDOUT, timeout=limit)
        except subprocess.TimeoutExpired:
            game.problems.append("xboard ran out of its %d s" % limit)
    parse_pgn(os.path.join(work, "game.pgn"), game)
    scan_debug_log(os.path.join(work, "debug.log"), game)
    if game.problems:
        game.fault = True
    return game


def elo(points, games):
    p = points / games
    if p <= 0:
        return -math.inf
    if p >= 1:
        return math.inf
    return -400 * math.log10(1 / p - 1)


def signed(value):
    if math.isinf(value):
        return "+inf" if value > 0 else "-inf"
    return "%+.0f" % (value + 0.0)


def summary(games):
    played = [g for g in games if g.points() is not None]
    wins = sum(1 for g in played if g.points() == 1.0)
    draws = sum(1 for g in played if g.points() == 0.5)
    losses = sum(1 for g in played if g.points() == 0.0)
    n = len(played)
    if n == 0:
        return "no finished games"
    points = wins + draws / 2
    p = points / n
    # The spread of one game's points around the mean, for a 95% margin.
    var = (wins * (1 - p) ** 2 + draws * (0.5 - p) ** 2 + losses * p ** 2) / n
    sd = math.sqrt(var / n)
    low, high = p - 1.96 * sd, p + 1.96 * sd
    estimate = elo(points, n) + 0.0
    text = "W/D/L %d/%d/%d  score %.1f/%d (%.1f%%)  " % (wins, draws, losses, points, n, 100 * p)
    if math.isinf(estimate):
        text += "Elo %s (every game %s)" % ("+inf" if estimate > 0 else "-inf",
                                            "won" if estimate > 0 else "lost")
    else:
        lo, hi = elo(low, 1), elo(high, 1)
        text += "Elo %+.0f  95%% interval [%s, %s]" % (estimate, signed(lo), signed(hi))
        if not math.isinf(lo) and not math.isinf(hi):
            text += "  (+/- %.0f)" % ((hi - lo) / 2)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--opponent", default="fairymax",
                        choices=["fairymax", "phalanx", "sjeng", "hoichess", "gnuchess"])
    parser.add_argument("--games", type=int, default=30)
    parser.add_argument("--tc", default="40/60", help="40/60 (moves/seconds) or 60+1")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                        help="games side by side (each takes two cores while pondering)")
    parser.add_argument("--ponder", type=int, default=0,
                        help="play every N-th game with pondering on (0: never)")
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    parser.add_argument("--first-opening", type=int, default=1)
    parser.add_argument("--out", default=None, help="keep the games' files here")
    parser.add_argument("--max-moves", type=int, default=0,
                        help="xboard adjudicates a draw after this many moves (0: never)")
    parser.add_argument("--strict", action="store_true",
                        help="exit status 1 unless every game ended soundly")
    args = parser.parse_args()

    if not os.access(args.engine, os.X_OK):
        raise SystemExit("no engine at %s (build it first)" % args.engine)
    with open(args.openings) as f:
        openings = sum(1 for line in f if line.strip())
    keep = args.out is not None
    args.out = os.path.abspath(args.out) if keep else tempfile.mkdtemp(prefix="verdalo-match-")
    os.makedirs(args.out, exist_ok=True)
    _, base_seconds = time_control_flags(args.tc)

    games = []
    for i in range(args.games):
        opening = (args.first_opening - 1 + i // 2) % openings + 1
        ponder = args.ponder > 0 and (i // 2) % args.ponder == args.ponder - 1
        games.append(Game(i + 1, opening, i % 2 == 0, ponder))

    display = VirtualDisplay()
    lock = threading.Lock()
    print("verdalo vs %s, %d games at %s, %d side by side; files in %s" %
          (args.opponent, args.games, args.tc, args.jobs, args.out), flush=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for game in pool.map(lambda g: play(g, args, display.display, base_seconds), games):
                with lock:
                    print(game.describe(args.opponent), flush=True)
    finally:
        display.close()

    print(summary(games))
    faults = [g for g in games if g.fault]
    for g in faults:
        log = os.path.join(g.dir or args.out, "debug.log")
        print("game %d did not end soundly; its debug log: %s" % (g.number, log))
        if args.strict:
            try:
                with open(log, errors="replace") as f:
                    tail = f.readlines()[-80:]
                print("--- the end of the exchange:\n" + "".join(tail) + "---")
            except OSError:
                pass
    if not keep and not faults:
        shutil.rmtree(args.out, ignore_errors=True)
    return 1 if args.strict and faults else 0


if __name__ == "__main__":
    sys.exit(main())
