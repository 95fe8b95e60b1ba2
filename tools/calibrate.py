#!/usr/bin/env python3
"""Measures a strength level of verdalo (UCI_LimitStrength and UCI_Elo)
against Stockfish at a level, or against verdalo's own level, and prints
the Elo difference with its 95% error margin.

    calibrate.py --level 1600 --games 100 --tc 60+0.6 --jobs 7
    calibrate.py --level 1600 --stockfish-elo 1800 --tc 10+0.1
    calibrate.py --level 1000 --against-level 1400 --tc 10+0.1
    calibrate.py --level full --stockfish-elo 2000
    calibrate.py --tally run1.txt run2.txt

--tally adds up the games that earlier runs printed (their output saved
in files, also of runs cut short) and prints the same result line for
them together: runs of one level against one opponent.

The games are tools/match.py's (our engine in UCI mode behind polyglot,
under xboard, the openings of tools/data/openings.fen with the colours
swapped); the options go to each side through polyglot. "full" is our
engine without a limit. Stockfish's UCI_Elo runs from 1350 to 2850 and
is calibrated at 60 s + 0.6 s a game; below its range measure against
our own calibrated level with --against-level. The result line reads

    level 1600 vs stockfish 1600 at 60s+0.6: 100 games, score 52.0/100, Elo +14 +/- 60
"""
import argparse
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import match  # noqa: E402


def level_options(level, seed=None):
    """UCI options of our engine at LEVEL ("full" or an Elo)."""
    if level == "full":
        return []
    options = [("UCI_LimitStrength", "true"), ("UCI_Elo", str(int(level)))]
    if seed is not None:
        options.append(("Seed", str(seed)))
    return options


def elo_with_margin(games):
    """Score, Elo difference and its 95% margin of our engine's games; the
    margin is None when the interval reaches a score of 0 or 1 (its Elo
    is then unbounded on that side), and the upper (or lower) bound's
    distance is given as the fifth value instead."""
    points = [g.points() for g in games if g.points() is not None]
    n = len(points)
    if n == 0:
        return 0, 0.0, None, None, None
    total = sum(points)
    p = total / n
    var = sum((x - p) ** 2 for x in points) / n
    sd = math.sqrt(var / n)
    if p <= 0 or p >= 1:
        return n, total, (math.inf if p >= 1 else -math.inf), None, None
    lo, hi = p - 1.96 * sd, p + 1.96 * sd
    diff = match.elo(p, 1)
    if lo <= 0:
        return n, total, diff, None, match.elo(hi, 1) - diff
    if hi >= 1:
        return n, total, diff, None, match.elo(lo, 1) - diff
    return n, total, diff, (match.elo(hi, 1) - match.elo(lo, 1)) / 2, None


GAME_LINE = re.compile(r"^game +(\d+) +\S+ +(\S+) - (\S+) +opening +\d+(?: +ponder)? +"
                       r"(1-0|0-1|1/2-1/2|\*) ")


class TalliedGame:
    """A game as a run printed it: our engine's points and soundness."""

    def __init__(self, number, white, black, result, forfeit):
        # Against itself our engine under test has white in the odd games.
        ours_white = white.startswith("verdalo") and (not black.startswith("verdalo") or
                                                      number % 2 == 1)
        self.result, self.forfeit = result, forfeit
        self.score = {"1/2-1/2": 0.5, "1-0": 1.0 if ours_white else 0.0,
                      "0-1": 0.0 if ours_white else 1.0}.get(result)

    def points(self):
        return self.score

    def faulty(self):
        return self.result == "*" or self.forfeit


def tally(paths):
    """The games that the runs saved in PATHS printed."""
    games = []
    for path in paths:
        with open(path) as f:
            for line in f:
                m = GAME_LINE.match(line.rstrip("\n"))
                if m:
                    games.append(TalliedGame(int(m.group(1)), m.group(2), m.group(3), m.group(4),
                                             "FORFEIT" in line))
    return games


def result_line(what, games):
    n, total, diff, margin, one_side = elo_with_margin(games)
    faults = sum(1 for g in games if g.faulty())
    text = "%s: %d games, score %.1f/%d" % (what, n, total, n)
    if n == 0:
        text += ", Elo n/a"
    elif math.isinf(diff):
        text += ", Elo %s" % ("+inf" if diff > 0 else "-inf")
    elif margin is None:
        text += ", Elo %+.0f (95%% interval %s)" % (
            diff, "-inf to %+.0f" % (diff + one_side) if one_side > 0 else
            "%+.0f to +inf" % (diff + one_side))
    else:
        text += ", Elo %+.0f +/- %.0f" % (diff, margin)
    if faults:
        text += ", %d games not ended soundly" % faults
    return text


def main():
    if sys.argv[1:2] == ["--tally"]:
        print(result_line("tally of %s" % ", ".join(sys.argv[2:]), tally(sys.argv[2:])))
        return 0
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    match.add_arguments(parser)
    parser.add_argument("--level", required=True, help="our level: an Elo or 'full'")
    parser.add_argument("--stockfish-elo", type=int, default=None,
                        help="Stockfish's UCI_Elo (default: --level)")
    parser.add_argument("--against-level", default=None,
                        help="play our own level instead (an Elo or 'full')")
    parser.set_defaults(tc=None, games=100, opponent="stockfish", engine_protocol="uci")
    args = parser.parse_args()
    if args.level != "full":
        int(args.level)
    args.tc = args.tc or ["60+0.6"]
    args.engine_protocol = "uci"
    args.engine_option = level_options(args.level) + args.engine_option
    if args.against_level is not None:
        args.opponent = "verdalo"
        args.opponent_option = level_options(args.against_level) + args.opponent_option
        if not args.opponent_option:
            args.opponent_option = [("UCI_LimitStrength", "false")]
        against = "verdalo %s" % args.against_level
    else:
        args.opponent = "stockfish"
        sf = args.stockfish_elo if args.stockfish_elo is not None else int(
            args.level if args.level != "full" else 2850)
        if not 1350 <= sf <= 2850:
            raise SystemExit("Stockfish's UCI_Elo runs from 1350 to 2850; "
                             "below it use --against-level")
        args.opponent_option = [("UCI_LimitStrength", "true"), ("UCI_Elo", str(sf))] + \
            args.opponent_option
        against = "stockfish %d" % sf
    games, status = match.run_match(args)
    print(result_line("level %s vs %s at %s" % (args.level, against, ", ".join(args.tc)), games),
          flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
