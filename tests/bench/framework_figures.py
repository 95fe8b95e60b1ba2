#!/usr/bin/env python3
"""The bench of the program ("verdalo bench [DEPTH]") as testing
frameworks read it.

    framework_figures.py [--emulator CMD] --readme README --signature NAME ENGINE
        runs "ENGINE bench", takes its node count and speed the way an
        OpenBench-style worker does, and checks the count against the
        README line "NAME: N" (the build's bench signature)
    framework_figures.py [--emulator CMD] --bench VERDALO_BENCH --arguments ENGINE
        checks the program's arguments: "bench DEPTH" searches the nodes
        that verdalo-bench prints for that depth, and bad arguments are
        refused on standard error with a non-zero status

Such a worker runs the engine's bench, reads its output from the last line
up, turns every character that is neither a letter nor a digit into a
blank, and looks for "NODES SEARCHED N" or "NODES N" or "N NODES", and for
"NODES SECOND N" or "NPS N" or "N NPS"; the first line from the end that
holds each gives the figure. Stockfish's own lines, "Nodes searched  : N"
and "Nodes/second    : N", are read so; this program prints them last.
"""
import argparse
import os
import re
import subprocess
import sys

NODES = re.compile(r"NODES SEARCHED +([0-9]+)|NODES +([0-9]+)|([0-9]+) NODES\b")
SPEED = re.compile(r"NODES SECOND +([0-9]+)|NPS +([0-9]+)|([0-9]+) NPS\b")
# The figures in Stockfish's form, the last lines of the output.
LAST_LINES = re.compile(r"\n===========================\nTotal time \(ms\) : [0-9]+\n"
                        r"Nodes searched  : ([0-9]+)\nNodes/second    : ([0-9]+)\n\Z")


class Failure(Exception):
    pass


def framework_figures(output):
    """The node count and the speed, as the worker finds them; None where
    it finds none."""
    nodes = speed = None
    for line in reversed(output.strip().split("\n")):
        line = re.sub(r"[^a-zA-Z0-9 ]+", " ", line).upper()
        m = NODES.search(line)
        if nodes is None and m:
            nodes = int(next(g for g in m.groups() if g))
        m = SPEED.search(line)
        if speed is None and m:
            speed = int(next(g for g in m.groups() if g))
        if nodes is not None and speed is not None:
            break
    return nodes, speed


def run(args, words, timeout=900):
    command = (args.emulator.split() if args.emulator else []) + [args.engine] + words
    p = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout,
                       env=dict(os.environ, WINEDEBUG="-all"))
    return (p.returncode, p.stdout.decode("latin-1").replace("\r\n", "\n"),
            p.stderr.decode("latin-1").replace("\r\n", "\n"))


def check_signature(args):
    with open(args.readme) as f:
        m = re.search(r"^%s: ([0-9]+)" % re.escape(args.signature), f.read(), re.M)
    if not m:
        raise Failure("README states no line '%s: N'" % args.signature)
    expected = int(m.group(1))
    status, out, err = run(args, ["bench"])
    if status != 0 or err:
        raise Failure("bench ended with status %s; stderr:\n%s" % (status, err))
    if not LAST_LINES.search(out):
        raise Failure("the output does not end with the figures in Stockfish's form:\n" +
                      out[-400:])
    nodes, speed = framework_figures(out)
    if nodes != expected:
        raise Failure("the framework reads %s nodes, README states %d" % (nodes, expected))
    if not speed:
        raise Failure("the framework reads no speed (%s)" % speed)
    print("bench signature %d, %d nodes a second" % (nodes, speed))


def check_arguments(args):
    if not args.bench:
        raise Failure("--bench is needed")
    depth = "5"
    command = (args.emulator.split() if args.emulator else []) + [args.bench, depth]
    tool = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=600,
                          env=dict(os.environ, WINEDEBUG="-all")).stdout.decode("latin-1")
    tool = tool.replace("\r\n", "\n")
    expected = int(re.search(r"Total nodes: ([0-9]+)", tool).group(1))
    status, out, err = run(args, ["bench", depth])
    m = LAST_LINES.search(out)
    if status != 0 or err or not m:
        raise Failure("bench %s: status %s, stderr %r, output ends:\n%s" %
                      (depth, status, err, out[-400:]))
    if (int(m.group(1)), framework_figures(out)[0]) != (expected, expected):
        raise Failure("bench %s: %s nodes, the framework reads %s, verdalo-bench %d" %
                      (depth, m.group(1), framework_figures(out)[0], expected))
    # The per-position lines are verdalo-bench's.
    lines = lambda text: re.findall(r"^position +[0-9]+: .*$", text, re.M)
    if lines(out) != lines(tool) or len(lines(out)) != 13:
        raise Failure("the position lines differ from verdalo-bench's:\n%s\n---\n%s" %
                      ("\n".join(lines(out)), "\n".join(lines(tool))))
    for words in [["bench", "x"], ["bench", "0"], ["bench", "-3"], ["bench", "65"],
                  ["bench", "5x"], ["bench", ""], ["bench", "5", "6"]]:
        status, out, err = run(args, words, timeout=60)
        if status == 0 or out or not err.strip():
            raise Failure("%r: status %s, output %r, stderr %r; expected a refusal on "
                          "standard error and a non-zero status" % (words, status, out, err))
    print("bench %s: %d nodes, as verdalo-bench; bad arguments refused" % (depth, expected))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--emulator", default="")
    p.add_argument("--readme")
    p.add_argument("--signature")
    p.add_argument("--bench")
    p.add_argument("--arguments", action="store_true")
    p.add_argument("engine")
    args = p.parse_args()
    try:
        if args.arguments:
            check_arguments(args)
        else:
            check_signature(args)
    except (Failure, subprocess.TimeoutExpired) as f:
        print("FAIL: %s" % f)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
