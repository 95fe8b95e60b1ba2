#!/usr/bin/env python3
"""Plays verdalo against itself over UCI, each side with options of its
own, and prints the score and the Elo difference of side A with its 95%
margin. It is the match for options that an interface would otherwise
take over: under xboard, polyglot turns xboard's "cores" into the UCI
"Threads" of both engines alike.

    uci_match.py --a-option Threads=4 --games 200 --tc 10+0.1 --jobs 3
    uci_match.py --engine OTHER/verdalo --a-option Threads=8 --b-option Threads=1
    uci_match.py --a-option Threads=4 --tc 40/60 --games 40   # 40 moves in 60 s, repeating
    uci_match.py --a-option Threads=8 --games 137 --skip 63   # the same schedule, from game 64
    uci_match.py --engine "wine build/win32/verdalo-win32.exe" --b-engine build/release/verdalo

--engine is side A's command (words split as a shell would) and B's too
unless --b-engine gives B another.

The referee keeps both clocks (the time from "go" to "bestmove" off the
mover's clock, then the increment), checks every move against the legal
moves (tools/chess_rules.py) and ends the game at mate, stalemate, the
fifty-move rule, threefold repetition, insufficient material, a flag, an
illegal or missing move, or a draw after --max-plies. The openings are
tools/data/openings.fen, each twice with the colours swapped.
"""
import argparse
import concurrent.futures
import math
import os
import re
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import chess_rules  # noqa: E402
from pipe_engine import EngineEnded, PipeEngine  # noqa: E402
from schedule import opening_number  # noqa: E402
from time_control import Clock, TimeControl  # noqa: E402


def uci_option(text):
    name, _, value = text.partition("=")
    if not name or not value:
        raise argparse.ArgumentTypeError("NAME=VALUE expected, not %r" % text)
    return name, value


class StartFailure(Exception):
    """A program that did not get through the handshake."""


class Side:
    def __init__(self, engine, options):
        self.e = PipeEngine(shlex.split(engine), keep_stderr=False)
        self.mark = 0
        try:
            self.e.send("uci\n")
            if not self.wait(r"^uciok", 20):
                raise StartFailure("no uciok")
            for name, value in options:
                self.e.send("setoption name %s value %s\n" % (name, value))
            self.e.send("isready\n")
            if not self.wait(r"^readyok", 60):
                raise StartFailure("no readyok")
            self.e.send("ucinewgame\n")
        except (StartFailure, EngineEnded) as e:
            self.e.proc.kill()
            status = self.e.proc.wait()
            raise StartFailure("%s did not start (%s, exit status %s, output %r)" %
                               (engine, e, status, bytes(self.e.output[-200:])))

    def wait(self, regex, timeout):
        found = self.e.wait_for(regex, timeout, self.mark)
        if found:
            self.mark = found[0].end()
        return found

    def close(self):
        try:
            self.e.send("quit\n")
        except Exception:
            pass
        try:
            self.e.proc.wait(10)
        except Exception:
            self.e.proc.kill()


def go_command(clocks, mover):
    """The "go" of a move: both clocks, the increments and, in a control
    of N moves, the mover's moves to go."""
    tc = clocks[mover].tc
    text = "go wtime %d btime %d winc %d binc %d" % (
        clocks["w"].left, clocks["b"].left, tc.inc * 1000, tc.inc * 1000)
    if tc.mps:
        text += " movestogo %d" % (tc.mps - clocks[mover].moves % tc.mps)
    return text + "\n"


def start_side(number, engine, options):
    """A side's program through its handshake; a program that fails to
    start (wine, say, under a heavy load) is said on standard error and
    started once more, and a second failure ends the match."""
    try:
        return Side(engine, options)
    except StartFailure as e:
        print("game %d: %s; starting it again" % (number, e), file=sys.stderr, flush=True)
        return Side(engine, options)


def play_game(number, fen, a_white, args):
    """One game; gives (A's points, result, reason, plies)."""
    a, b = start_side(number, args.engine, args.a_option), None
    try:
        b = start_side(number, args.b_engine or args.engine, args.b_option)
    finally:
        if b is None:
            a.close()
    sides = {"w": a if a_white else b, "b": b if a_white else a}
    clocks = {"w": Clock(args.control), "b": Clock(args.control)}
    game = chess_rules.Game(fen)
    result, reason = None, None
    try:
        while result is None:
            mover = game.position.side
            s = sides[mover]
            moves = (" moves " + " ".join(game.moves)) if game.moves else ""
            s.e.send("position fen %s%s\n" % (fen, moves))
            clock = clocks[mover]
            sent = s.e.send(go_command(clocks, mover))
            found = s.wait(r"^bestmove (\S+)", clock.left / 1000 + 5)
            loser = "0-1" if mover == "w" else "1-0"
            if not found:
                result, reason = loser, "no move in time"
                break
            if clock.charge(int((found[1] - sent) * 1000)) < 0:
                result, reason = loser, "time forfeit"
                break
            move = game.position.parse_move(found[0].group(1))
            if move is None:
                result, reason = loser, "illegal move " + found[0].group(1)
                break
            game.play(move)
            ended = game.outcome()
            if ended:
                result, reason = ended
            elif len(game.moves) >= args.max_plies:
                result, reason = "1/2-1/2", "adjudicated after %d plies" % args.max_plies
    finally:
        a.close()
        b.close()
    white_points = {"1-0": 1.0, "0-1": 0.0, "1/2-1/2": 0.5}[result]
    points = white_points if a_white else 1 - white_points
    return number, points, result, reason, len(game.moves), a_white


def elo(p):
    return -400 * math.log10(1 / p - 1)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    p.add_argument("--b-engine", default=None, help="side B's command, if not --engine's")
    p.add_argument("--a-option", action="append", type=uci_option, default=[])
    p.add_argument("--b-option", action="append", type=uci_option, default=[])
    p.add_argument("--games", type=int, default=100)
    p.add_argument("--tc", default="10+0.1",
                   help="BASE+INC in seconds, or MOVES/SECONDS")
    p.add_argument("--skip", type=int, default=0,
                   help="start the schedule at this many games played")
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--max-plies", type=int, default=400)
    p.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    args = p.parse_args()
    try:
        args.control = TimeControl(args.tc)
        if args.control.st is not None or args.control.sd is not None:
            raise ValueError("time control %r: give MOVES/SECONDS or BASE+INC" % args.tc)
    except ValueError as e:
        p.error(str(e))
    with open(args.openings) as f:
        fens = [line.strip() for line in f if line.strip()]
    # Each opening twice, A White in the first game of the pair.
    schedule = [(n + 1, fens[opening_number(1, n // 2, len(fens)) - 1], n % 2 == 0)
                for n in range(args.skip, args.skip + args.games)]
    points = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(play_game, n, fen, a_white, args) for n, fen, a_white in schedule]
        for fut in concurrent.futures.as_completed(futures):
            n, pts, result, reason, plies, a_white = fut.result()
            points.append(pts)
            print("game %3d  A %s  %-7s %3d plies  %s" % (n, "white" if a_white else "black",
                                                        result, plies, reason), flush=True)
    n = len(points)
    total = sum(points)
    mean = total / n
    sd = math.sqrt(sum((x - mean) ** 2 for x in points) / n / n)
    lo, hi = max(mean - 1.96 * sd, 1e-6), min(mean + 1.96 * sd, 1 - 1e-6)
    wins = sum(1 for x in points if x == 1)
    draws = sum(1 for x in points if x == 0.5)
    print("A %s vs B %s at %s: %d games, W/D/L %d/%d/%d, score %.1f/%d, Elo %+.0f +/- %.0f" %
          (" ".join("%s=%s" % o for o in args.a_option) or "defaults",
           " ".join("%s=%s" % o for o in args.b_option) or "defaults", args.tc, n, wins, draws,
           n - wins - draws, total, n, elo(min(max(mean, 1e-6), 1 - 1e-6)),
           (elo(hi) - elo(lo)) / 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
