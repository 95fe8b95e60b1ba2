#!/usr/bin/env python3
"""Times how the engine reads its standard input.

    input_timing.py [--rounds N] [--host HOST] ENGINE...

For each program (the Linux one, or the Windows one, a name ending in
.exe, which runs under plain wine, and with --host also through the
Windows pipe host) and each round, the tool prints:

  - the time from writing a line of a mebibyte to the answer to the
    command after it, in the console loop ("xboard" and its newline),
    the CECP loop ("ping", answered after an error line for each piece of
    the long line) and the UCI loop ("isready");
  - the time from "go" to "bestmove" under UCI for go movetime 500,
    go depth 8 and go wtime 1000 btime 1000, and from "go" to the move
    under CECP after "st 1" ("none" when no answer came in 10 s: the
    search is then stopped with "stop" or "?").

The machine is shared, so compare the medians of several rounds, which
come last.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import threading
import time

LONG = 1 << 20
NO_ANSWER = 10.0


class Engine:
    def __init__(self, command):
        env = dict(os.environ, WINEDEBUG="-all")
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0, env=env)
        self.output = bytearray()
        self.mark = 0
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            chunk = os.read(self.proc.stdout.fileno(), 1 << 16)
            with self.cond:
                if not chunk:
                    self.cond.notify_all()
                    return
                self.output += chunk.replace(b"\r\n", b"\n")
                self.cond.notify_all()

    def send(self, data):
        # A wine process now and then fails to start when others start at
        # the same time; its figures are then missing ("none").
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        return time.monotonic()

    def wait(self, regex, timeout):
        """Seconds until regex shows after the last match, or None."""
        start = time.monotonic()
        pattern = re.compile(regex, re.M)
        with self.cond:
            while True:
                m = pattern.search(self.output, self.mark)
                if m:
                    self.mark = m.end()
                    return time.monotonic()
                if time.monotonic() - start > timeout:
                    return None
                self.cond.wait(0.005)

    def timed(self, data, regex, timeout=60):
        sent = self.send(data)
        seen = self.wait(regex, timeout)
        return None if seen is None else seen - sent

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(20)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def long_lines(command):
    figures = {}
    e = Engine(command)
    e.wait(rb"Su jugada: ", 30)
    figures["console long line"] = e.timed(b"x" * LONG + b"\nxboard\nping 1\n", rb"^pong 1\n")
    figures["cecp long line"] = e.timed(b"x" * LONG + b"\nping 2\n", rb"^pong 2\n")
    e.close()
    e = Engine(command)
    e.send(b"uci\n")
    e.wait(rb"^uciok\n", 30)
    figures["uci long line"] = e.timed(b"debug " + b"x" * (LONG - 64) + b"\nisready\n",
                                       rb"^readyok\n")
    e.close()
    return figures


def searches(command):
    figures = {}
    e = Engine(command)
    e.send(b"uci\n")
    e.wait(rb"^uciok\n", 30)
    for go in ["go movetime 500", "go depth 8", "go wtime 1000 btime 1000"]:
        e.send(b"ucinewgame\nposition startpos\nisready\n")
        e.wait(rb"^readyok\n", 30)
        figures["uci " + go] = e.timed(go.encode() + b"\n", rb"^bestmove", NO_ANSWER)
        if figures["uci " + go] is None:
            e.send(b"stop\n")
            e.wait(rb"^bestmove", 30)
    e.close()
    e = Engine(command)
    e.send(b"xboard\nprotover 2\nnew\nst 1\nping 1\n")
    e.wait(rb"^pong 1\n", 30)
    figures["cecp st 1"] = e.timed(b"go\n", rb"^move ", NO_ANSWER)
    e.close()
    return figures


def shown(seconds):
    return "none" if seconds is None else "%.3f" % seconds


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--host", help="the Windows pipe host (tests/windows/host.cpp)")
    p.add_argument("engines", nargs="+")
    args = p.parse_args()

    ways = []
    for path in args.engines:
        if path.endswith(".exe"):
            ways.append(("%s, plain wine" % path, ["wine", path]))
            if args.host:
                ways.append(("%s, pipe host" % path, ["wine", args.host, path]))
        else:
            ways.append((path, [path]))

    for name, command in ways:
        rounds = []
        for r in range(args.rounds):
            figures = long_lines(command)
            figures.update(searches(command))
            rounds.append(figures)
            print("%s, round %d: %s" % (name, r + 1, ", ".join(
                "%s %s" % (k, shown(v)) for k, v in figures.items())), flush=True)
        print("%s, medians (s):" % name)
        for k in rounds[0]:
            values = [f[k] for f in rounds if f[k] is not None]
            print("  %-30s %s" % (k, shown(statistics.median(values)) if len(values) ==
                                 len(rounds) else "none in %d of %d" %
                                 (len(rounds) - len(values), len(rounds))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
