#!/usr/bin/env python3
"""Measures how far the engine's timed searches run past their budget.

    overrun.py [--engine build/release/verdalo] [--st 0.1,0.3,1] [--searches 200]
               [--load 0,4] [--trigger go|move] [--level 1]
    overrun.py --uci --threads 1,128,256 [--st 0.5] [--clock 3000] [--searches 20]
    overrun.py --uci --engine "wine build/win32/verdalo-win32.exe" --threads 128

Each search is one position (tools/data/openings.fen and a few tactical
and endgame positions, in turn) set up with "setboard" after "new", "st S"
and "post", started the way an interface starts it: "go" (--trigger go),
or the opponent's move to an engine in play mode ("playother", then the
move: --trigger move). Its overrun is the time from that line leaving to
the engine's "move" line arriving, minus S. The tool prints per fixed time
and per CPU load (--load N: N busy processes beside the engine, each value
of the list in turn): the searches, the median, 99th percentile and maximum
overrun in milliseconds and the shortest search (negative: ended early);
the same figures of the searches that reached their deadline (overrun
above -1 ms), which show how soon the engine sees the clock; and the
positions of the worst searches.

--level M adds searches on a clock instead of a fixed time: "level 0 M 0"
and "time" of M minutes (the budget is the engine's own rule, so only the
time used is printed: median, 99th percentile, maximum).
"""
import argparse
import math
import os
import shlex
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import chess_rules  # noqa: E402
from cecp_engine import Engine  # noqa: E402
from cpu_load import CpuLoad  # noqa: E402

# Beside the openings: positions where quiescence or table cut-offs make
# up most of the search.
EXTRA_POSITIONS = [
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1b1k2r/ppppnppp/2n2q2/2b5/3NP3/2P1B3/PP3PPP/RN1QKB1R w KQkq - 0 1",
    "2r3k1/pp3ppp/2n1b3/q2pP3/3P4/P1rB1N2/5PPP/R2Q1RK1 w - - 0 1",
    "8/8/3k4/3p4/3P4/3K4/8/8 w - - 0 1",
    "8/5pk1/6p1/7p/P6P/6P1/5PK1/8 w - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


class Searcher:
    """One engine process that runs search after search."""

    def __init__(self, command, trigger):
        self.engine = Engine(command, "verdalo")
        self.engine.handshake()
        self.trigger = trigger
        self.pings = 0

    def search(self, fen, limit_lines):
        """Runs one search; gives its time in ms from the trigger to the
        move, or None when no move came within a minute."""
        e = self.engine
        self.pings += 1
        pos = chess_rules.Position(fen)
        if self.trigger == "move":
            # The opponent is to move in the set-up position; its first
            # legal move starts the engine's search.
            opening = pos.legal_moves()[0]
            e.send("new", *limit_lines, "post", "force", "setboard " + fen, "playother")
            if not e.ping(self.pings, 30):
                return None
            sent = e.send(chess_rules.move_text(opening))
        else:
            e.send("new", *limit_lines, "post", "force", "setboard " + fen)
            if not e.ping(self.pings, 30):
                return None
            sent = e.send("go")
        got = e.wait_for(r"move\s+\S+", 60)
        if got is None:
            return None
        return (got[0] - sent) * 1000

    def close(self):
        self.engine.quit()


class UciSearcher:
    """One engine process over UCI, with a thread count, that runs search
    after search."""

    def __init__(self, command, threads):
        self.engine = Engine(command, "verdalo")
        self.engine.send("uci")
        if self.engine.wait_for(r"uciok", 10) is None:
            raise SystemExit("%s does not answer uci" % command)
        self.engine.send("setoption name Threads value %d" % threads)
        self.ready(60)

    def ready(self, timeout):
        self.engine.send("isready")
        return self.engine.wait_for(r"readyok", timeout) is not None

    def search(self, fen, limit_lines):
        e = self.engine
        e.send("ucinewgame", "position fen " + fen)
        if not self.ready(30):
            return None
        sent = e.send(*limit_lines)
        got = e.wait_for(r"bestmove\s+\S+", 60)
        if got is None:
            return None
        return (got[0] - sent) * 1000

    def close(self):
        self.engine.send("quit")
        try:
            self.engine.proc.wait(timeout=10)
        except Exception:  # noqa: BLE001 - a program that hangs at quit is killed
            self.engine.kill()


def positions(args):
    with open(args.openings) as f:
        fens = [line.strip() for line in f if line.strip()]
    fens += EXTRA_POSITIONS
    if args.trigger == "move" and not args.uci:
        # The engine answers, so the set-up position has the other side to
        # move: the same men with the side flipped where that is legal.
        flipped = []
        for fen in fens:
            parts = fen.split()
            parts[1] = "b" if parts[1] == "w" else "w"
            parts[3] = "-"
            try:
                chess_rules.Position(" ".join(parts))
                flipped.append(" ".join(parts))
            except chess_rules.IllegalFen:
                pass
        fens = flipped
    return fens


def measure(args, fens, limit_lines, budget_ms, load, threads=1):
    """Runs the searches under a load; gives [(value ms, fen)]."""
    results = []

    def start():
        if args.uci:
            return UciSearcher(args.engine, threads)
        return Searcher(args.engine, args.trigger)

    with CpuLoad(load):
        searcher = start()
        try:
            for i in range(args.searches):
                fen = fens[i % len(fens)]
                took = searcher.search(fen, limit_lines)
                if took is None:
                    print("  no move in %s" % fen, flush=True)
                    searcher.close()
                    searcher = start()
                    continue
                results.append((took - budget_ms, fen))
        finally:
            searcher.close()
    return results


def report(label, results, worst):
    values = [v for v, _ in results]
    if not values:
        print("%-24s no searches" % label)
        return
    print("%-24s %5d  median %8.1f  p99 %8.1f  max %8.1f  min %8.1f  (ms)" % (
        label, len(values), statistics.median(values), percentile(values, 99), max(values),
        min(values)), flush=True)
    # A search may end early, when its next iteration cannot finish in
    # time; the ones that ran into the deadline show the clock's poll.
    late = [v for v in values if v > -1.0]
    if late:
        print("%24s %5d  reached the deadline: median %.1f  p99 %.1f  max %.1f (ms)" % (
            "", len(late), statistics.median(late), percentile(late, 99), max(late)))
    for value, fen in sorted(results, reverse=True)[:worst]:
        print("%24s %8.1f ms  %s" % ("", value, fen))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--st", default="0.1,0.3,1", help="fixed times a search, in seconds")
    parser.add_argument("--searches", type=int, default=100, help="searches per setting")
    parser.add_argument("--load", default="0", help="busy processes beside it, e.g. 0,4")
    parser.add_argument("--trigger", choices=["go", "move"], default="go")
    parser.add_argument("--level", type=float, default=0,
                        help="also searches on a clock of this many minutes")
    parser.add_argument("--worst", type=int, default=3, help="worst searches to show")
    parser.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    parser.add_argument("--uci", action="store_true", help="drive the engine over UCI")
    parser.add_argument("--threads", default="1", help="UCI Threads, e.g. 1,128")
    parser.add_argument("--clock", type=int, default=0,
                        help="UCI: also searches on go wtime MS btime MS")
    args = parser.parse_args()
    program = shlex.split(args.engine)[0]
    if not os.access(program, os.X_OK) and not any(
            os.access(os.path.join(d, program), os.X_OK)
            for d in os.environ.get("PATH", "").split(os.pathsep)):
        raise SystemExit("no engine at %s (build it first)" % program)
    fens = positions(args)
    if args.uci:
        return main_uci(args, fens)
    loads = [int(x) for x in args.load.split(",")]
    sts = [float(x) for x in args.st.split(",") if x]
    print("overrun of %s: %d searches a setting, trigger %s, %d positions" % (
        args.engine, args.searches, args.trigger, len(fens)), flush=True)
    print("%-24s %5s  (time from the trigger to the move, minus the fixed time)" % (
        "setting", "n"))
    started = time.monotonic()
    for load in loads:
        for st in sts:
            results = measure(args, fens, ["st %g" % st], st * 1000, load)
            report("st %g, load %d" % (st, load), results, args.worst)
        if args.level:
            seconds = args.level * 60
            minutes = ("%g" % args.level) if seconds % 60 == 0 else "%d:%02d" % (
                seconds // 60, seconds % 60)
            lines = ["level 0 %s 0" % minutes, "time %d" % (seconds * 100),
                     "otim %d" % (seconds * 100)]
            results = measure(args, fens, lines, 0, load)
            report("level 0 %s, load %d" % (minutes, load), results, args.worst)
            print("%24s (time used: the budget is the engine's)" % "")
    print("%.0f s in all" % (time.monotonic() - started))
    return 0


def main_uci(args, fens):
    threads = [int(x) for x in args.threads.split(",")]
    loads = [int(x) for x in args.load.split(",")]
    sts = [float(x) for x in args.st.split(",") if x]
    print("overrun of %s over UCI: %d searches a setting, %d positions, %d cores" % (
        args.engine, args.searches, len(fens), os.cpu_count() or 0), flush=True)
    print("%-24s %5s  (time from go to bestmove, minus the fixed time)" % ("setting", "n"))
    started = time.monotonic()
    for load in loads:
        for t in threads:
            for st in sts:
                results = measure(args, fens, ["go movetime %d" % round(st * 1000)], st * 1000,
                                  load, t)
                report("movetime %g, %d thr, load %d" % (st, t, load), results, args.worst)
                print("%24s (load average %.1f)" % ("", os.getloadavg()[0]), flush=True)
            if args.clock:
                line = "go wtime %d btime %d" % (args.clock, args.clock)
                results = measure(args, fens, [line], 0, load, t)
                report("clock %d, %d thr, load %d" % (args.clock, t, load), results, args.worst)
                print("%24s (time used; load average %.1f)" % ("", os.getloadavg()[0]),
                      flush=True)
    print("%.0f s in all" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
