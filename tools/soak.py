#!/usr/bin/env python3
"""A soak of the engine's clock: many games under the real xboard and
through polyglot, at the controls that testers use, with pondering on for
half of them, several at once and with a CPU load beside them.

    soak.py --games 300 --jobs 6 --load 2
    soak.py --games 40 --tc 60+0 --tc 40/60 --opponents fairymax --routes cecp

The games go round the controls (default 60+0, 120+1, 40/60, st1, 10+0.1),
the opponents (default fairymax and verdalo itself) and the routes:

  cecp      our engine speaks CECP to xboard
  polyglot  our engine in UCI mode behind polyglot; where the engine does
            not answer "uci" yet, Stockfish behind polyglot takes the
            route's games against our engine in CECP instead

Each pair of games (one opening, colours swapped) has pondering on or
off in turn. Every game is a match.py game (tools/xboard_run.py: one
xboard, no account settings). The tool prints each game, then per control
and route: games, W/D/L of ours, forfeits by cause (ours/theirs), the
largest share of the clock one move of ours used, the lowest clock left,
the mean time a move and the first move after each control. Exit status 1
when any game had a fault of ours (time forfeit, illegal move, false
claim, crash).

With --mating, every other two pairs start from a position where one side
mates soon (tools/data/mating.fen; colours swapped, so that our engine
both mates and is mated), where iterations run deep within a second.

For every search of ours in a CECP game the tool works out the budget of
the engine's clock rule (time_control.EngineBudget) and logs, in the
game's searches.txt, how long after that deadline the move came; it
prints per control and start the searches that ran into their deadline
with the median, 99th percentile and maximum of that time, and those that
ended on their own first (iterative deepening starts no iteration after
half the budget, and prints its move as it ends).
"""
import argparse
import concurrent.futures
import os
import shutil
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import match  # noqa: E402
from cpu_load import CpuLoad  # noqa: E402
from engines import speaks_uci  # noqa: E402
from game_report import latency_summary, summary  # noqa: E402
from schedule import colour_pair  # noqa: E402
from time_control import TimeControl  # noqa: E402
from xboard_run import VirtualDisplay  # noqa: E402

DEFAULT_TCS = ["60+0", "120+1", "40/60", "st1", "10+0.1"]


def schedule(args, uci):
    """The games, round the controls, routes and opponents, with and
    without pondering."""
    tcs = [TimeControl(tc) for tc in args.tc]
    routes = args.routes.split(",")
    opponents = args.opponents.split(",")

    def count(path):
        with open(path) as f:
            return sum(1 for line in f if line.strip())

    openings = count(args.openings)
    mating = count(args.mating) if args.mating else 0
    games = []
    for pair in range((args.games + 1) // 2):
        # Pondering changes every pair, then (with --mating) the kind of
        # start, then the control, the route and the opponent, so that a
        # short soak already has every control with and without pondering.
        ponder = pair % 2 == 1
        mates_soon = bool(mating) and (pair // 2) % 2 == 1
        cycle = pair // 4 if mating else pair // 2
        tc = tcs[cycle % len(tcs)]
        route = routes[(cycle // len(tcs)) % len(routes)]
        opponent = opponents[(cycle // (len(tcs) * len(routes))) % len(opponents)]
        opening = cycle % (mating if mates_soon else openings) + 1
        protocol = "uci" if route == "polyglot" and uci else "cecp"
        if route == "polyglot" and not uci:
            opponent = "stockfish"
        ours_name = "verdalo-uci" if protocol == "uci" else "verdalo"
        theirs = ours_name if opponent == "verdalo" else opponent
        for record in colour_pair(len(games) + 1, tc, ours_name, theirs, opening, ponder):
            if len(games) == args.games:
                break
            record.protocol = protocol
            record.route = route
            record.openings = args.mating if mates_soon else args.openings
            record.start = "mating" if mates_soon else "opening"
            games.append(record)
    return games


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--games", type=int, default=300)
    parser.add_argument("--tc", action="append", help="controls (default: %s)"
                        % " ".join(DEFAULT_TCS))
    parser.add_argument("--opponents", default="fairymax,verdalo")
    parser.add_argument("--routes", default="cecp,polyglot")
    parser.add_argument("--jobs", type=int, default=6, help="games side by side")
    parser.add_argument("--load", type=int, default=2, help="busy processes beside the games")
    parser.add_argument("--max-moves", type=int, default=100,
                        help="xboard adjudicates a draw after this many moves")
    parser.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    parser.add_argument("--mating", nargs="?", const=os.path.join(HERE, "data", "mating.fen"),
                        help="every other two pairs of games start from a position of this "
                        "file (default tools/data/mating.fen), where one side mates soon")
    parser.add_argument("--out", help="keep every game's files here")
    args = parser.parse_args()
    args.tc = args.tc or DEFAULT_TCS
    if not os.access(args.engine, os.X_OK):
        raise SystemExit("no engine at %s (build it first)" % args.engine)
    uci = speaks_uci(os.path.abspath(args.engine))
    keep = args.out is not None
    args.out = os.path.abspath(args.out) if keep else tempfile.mkdtemp(prefix="verdalo-soak-")
    os.makedirs(args.out, exist_ok=True)
    args.engine_protocol = "cecp"
    # The games go through match.py, which takes options for UCI sides;
    # a soak plays every engine with its own defaults.
    args.engine_option, args.opponent_option = [], []
    games = schedule(args, uci)
    print("soak: %d games (%s), routes %s%s, against %s, %d side by side, load %d; files in %s%s"
          % (len(games), ", ".join(args.tc), args.routes,
             "" if uci else " (no UCI mode: polyglot games are against stockfish)",
             args.opponents, args.jobs, args.load, args.out,
             "" if keep else " (kept only if a game of ours fails)"), flush=True)
    started = time.monotonic()
    lock = threading.Lock()
    display = VirtualDisplay()
    try:
        with CpuLoad(args.load), concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(match.play, g, args, display.display) for g in games]
            for future in concurrent.futures.as_completed(futures):
                game = future.result()
                with lock:
                    print(game.describe(), flush=True)
    finally:
        display.close()
    print(summary(games, "per time control and route", lambda g: "%s %s" % (g.tc, g.route)))
    print(summary(games))
    if args.mating:
        print(summary(games, "per time control and start", lambda g: "%s %s" % (g.tc, g.start)))
    print(latency_summary(games, "time from the deadline to the move, per time control and start",
                          lambda g: "%s %s" % (g.tc, g.start)))
    ours_faulty = [g for g in games if (g.forfeit and g.forfeit[0] in g.ours) or g.problems
                   or g.result == "*"]
    for g in ours_faulty:
        print("game %d: fault (%s); files in %s" % (g.number, g.forfeit or g.problems, g.dir))
    print("%d games in %.0f s" % (len(games), time.monotonic() - started))
    if not keep and not ours_faulty:
        shutil.rmtree(args.out, ignore_errors=True)
    return 1 if ours_faulty else 0


if __name__ == "__main__":
    sys.exit(main())
