#!/usr/bin/env python3
"""Plays verdalo against another chess engine under Debian's xboard and
reports the result.

    match.py --opponent phalanx --games 30 --tc 40/60 --jobs 6
    match.py --opponent stockfish --engine-protocol uci --tc 60+0 --ponder 2
    match.py --opponent stockfish --engine-protocol uci --tc 10+0.1 \
             --engine-option UCI_LimitStrength=true --engine-option UCI_Elo=1600 \
             --opponent-option UCI_LimitStrength=true --opponent-option UCI_Elo=1600

Every game is one run of xboard in match mode (-mg 1) on a shared virtual
display, so that a crash ends one game and not the match. Games start from
the positions of tools/data/openings.fen, each position twice with the
colours swapped; games run side by side. xboard runs apart from the
account's settings: it neither reads nor writes ~/.xboardrc
(tools/xboard_run.py).

Opponents (tools/engines.py): fairymax, phalanx, sjeng, hoichess; the UCI
engines stockfish and gnuchess behind polyglot; and verdalo itself. With
--engine-protocol uci our engine plays in UCI mode behind polyglot (a
generated polyglot ini in the game's directory). Time controls
(tools/time_control.py): 40/60 (moves/seconds), 60+1 (seconds+increment),
10+0.1, st1 (seconds a move).

At the end the tool prints every game's ending, its clock figures (from
xboard's debug log: the largest share of the clock one move of ours used,
the lowest clock left, the first move after each control), the wins,
draws and losses of verdalo, its score and an Elo estimate with a 95%
error margin, and the table of tools/game_report.py.

With --strict the exit status is 1 unless every game ended by mate,
resignation, a draw rule or an adjudication, with no illegal move, time
forfeit, crash or disconnect of either side; tests/xboard.cmake runs two
games so.
"""
import argparse
import concurrent.futures
import math
import os
import shutil
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from engines import NAMES, check_installed, engine_command  # noqa: E402
from game_report import summary  # noqa: E402
from schedule import colour_pair, opening_number, ponders  # noqa: E402
from time_control import controls_with_counts  # noqa: E402
from xboard_run import VirtualDisplay, game_path, play_xboard_game  # noqa: E402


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


def score(games):
    """W/D/L of verdalo, its score and an Elo estimate with its 95% interval."""
    points = [g.points() for g in games if g.points() is not None]
    wins, draws, losses = points.count(1.0), points.count(0.5), points.count(0.0)
    n = len(points)
    if n == 0:
        return "no finished games"
    total = wins + draws / 2
    p = total / n
    # The spread of one game's points around the mean, for a 95% margin.
    var = (wins * (1 - p) ** 2 + draws * (0.5 - p) ** 2 + losses * p ** 2) / n
    sd = math.sqrt(var / n)
    low, high = p - 1.96 * sd, p + 1.96 * sd
    estimate = elo(total, n) + 0.0
    text = "W/D/L %d/%d/%d  score %.1f/%d (%.1f%%)  " % (wins, draws, losses, total, n, 100 * p)
    if math.isinf(estimate):
        text += "Elo %s (every game %s)" % ("+inf" if estimate > 0 else "-inf",
                                            "won" if estimate > 0 else "lost")
    else:
        lo, hi = elo(low, 1), elo(high, 1)
        text += "Elo %+.0f  95%% interval [%s, %s]" % (estimate, signed(lo), signed(hi))
        if not math.isinf(lo) and not math.isinf(hi):
            text += "  (+/- %.0f)" % ((hi - lo) / 2)
    return text


def schedule(args, tcs):
    """A GameRecord for every game: per control, openings in pairs with the
    colours swapped, pondering in every N-th pair."""
    with open(args.openings) as f:
        openings = sum(1 for line in f if line.strip())
    games, pairs = [], 0
    ours_name = "verdalo-uci" if args.engine_protocol == "uci" else "verdalo"
    theirs = ours_name if args.opponent == "verdalo" else args.opponent
    # Two sides that differ in their options are two players.
    one_player = args.opponent == "verdalo" and not args.engine_option and not args.opponent_option
    for tc, count in tcs:
        for i in range(0, count, 2):
            pairs += 1
            opening = opening_number(args.first_opening, i // 2, openings)
            pair = colour_pair(len(games) + 1, tc, ours_name, theirs, opening,
                               ponders(pairs, args.ponder), one_player)
            games += pair[:count - i]
    return games


def play(record, args, display):
    """Plays one game under xboard: our engine in the protocol of
    record.protocol (else --engine-protocol), also as its own opponent."""
    work = tempfile.mkdtemp(prefix="game%03d-" % record.number, dir=args.out)
    protocol = getattr(record, "protocol", args.engine_protocol)
    commands = {}
    for side, name in (("w", record.white), ("b", record.black)):
        engine = "verdalo" if name.startswith("verdalo") else name
        options = args.engine_option if side in record.ours else args.opponent_option
        commands[side] = engine_command(engine, work, args.engine, protocol, "-" + side, options)
    openings = getattr(record, "openings", args.openings)
    play_xboard_game(record, work, commands, display, openings, args.max_moves)
    if protocol == "uci":
        # Behind polyglot the engine keeps the UCI clock rule, which the
        # CECP lines of the debug log do not show.
        for m in record.our_moves():
            m.budget_ms = None
    return record


def uci_option(text):
    """NAME=VALUE of --engine-option and --opponent-option."""
    name, sep, value = text.partition("=")
    if not sep or not name.strip():
        raise argparse.ArgumentTypeError("NAME=VALUE expected, not %r" % text)
    return name.strip(), value.strip()


def add_arguments(parser):
    """The options of a match, also those of tools/calibrate.py."""
    parser.add_argument("--opponent", default="fairymax", choices=NAMES)
    parser.add_argument("--games", type=int, default=30,
                        help="games per control where --tc gives no count")
    parser.add_argument("--tc", action="append",
                        help="40/60 (moves/seconds), 60+1, 10+0.1, st1 (repeatable); "
                        "40/60*6: six games at 40/60")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                        help="games side by side (each takes two cores while pondering)")
    parser.add_argument("--ponder", type=int, default=0,
                        help="play every N-th pair of games with pondering on (0: never)")
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--engine-protocol", choices=["cecp", "uci"], default="cecp",
                        help="uci: our engine in UCI mode behind polyglot")
    parser.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    parser.add_argument("--first-opening", type=int, default=1)
    parser.add_argument("--out", default=None, help="keep the games' files here")
    parser.add_argument("--max-moves", type=int, default=0,
                        help="xboard adjudicates a draw after this many moves (0: never)")
    parser.add_argument("--strict", action="store_true",
                        help="exit status 1 unless every game ended soundly")
    parser.add_argument("--engine-option", action="append", type=uci_option, default=[],
                        metavar="NAME=VALUE", help="a UCI option of our engine (repeatable)")
    parser.add_argument("--opponent-option", action="append", type=uci_option, default=[],
                        metavar="NAME=VALUE", help="a UCI option of the opponent (repeatable)")


def run_match(args):
    """Plays the match of ARGS; gives the games and the exit status."""
    if not os.access(args.engine, os.X_OK):
        raise SystemExit("no engine at %s (build it first)" % args.engine)
    check_installed(args.opponent)
    check_installed("verdalo", args.engine_protocol)
    game_path("xboard")
    try:
        tcs = controls_with_counts(args.tc or ["40/60"], args.games)
        for tc, _ in tcs:
            tc.xboard_flags()
    except ValueError as e:
        raise SystemExit(str(e))
    keep = args.out is not None
    args.out = os.path.abspath(args.out) if keep else tempfile.mkdtemp(prefix="verdalo-match-")
    os.makedirs(args.out, exist_ok=True)
    games = schedule(args, tcs)

    display = VirtualDisplay()
    lock = threading.Lock()
    print("verdalo%s vs %s, %d games at %s, %d side by side%s" % (
        " (UCI)" if args.engine_protocol == "uci" else "", args.opponent, len(games),
        ", ".join(str(tc) for tc, _ in tcs), args.jobs,
        "; files in %s" % args.out if keep else ""), flush=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            # The longest games first, so that the last ones are short.
            order = sorted(games, key=lambda g: -g.tc.game_seconds(args.max_moves or 100))
            futures = [pool.submit(play, g, args, display.display) for g in order]
            for future in concurrent.futures.as_completed(futures):
                with lock:
                    print(future.result().describe(), flush=True)
    finally:
        display.close()

    print(score(games))
    print(summary(games))
    faults = [g for g in games if g.faulty()]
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
    elif not keep:
        print("the games' files are kept in %s for the faults above" % args.out)
    return games, 1 if args.strict and faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    add_arguments(parser)
    return run_match(parser.parse_args())[1]


if __name__ == "__main__":
    sys.exit(main())
