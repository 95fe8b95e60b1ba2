#!/usr/bin/env python3
"""Compares the speed of two builds of verdalo, paired and alternating.

    speed.py --base 73e4e3a                 # this tree's build/release against a commit
    speed.py --base 73e4e3a --win32         # the Windows builds, run under wine
    speed.py --base-dir OTHER/build/release --rounds 9
    speed.py --stockfish                    # verdalo-perft against stockfish's go perft

The machine is shared and noisy, so one timing says little: every round
runs the base program and then the new one (the order swaps from round to
round), and the tool prints each round's nodes per second, the ratio
new / base of the round, and at the end the median ratio with its lowest
and highest value. Both programs run the same work: verdalo-bench (its
nodes per second) and verdalo-perft on the start position and on
Kiwipete. The tool also checks that both builds give the same bench output
(moves, scores, node counts) and the same perft totals, and says so when
they do not.

A base given as a commit is built in a temporary git worktree
(build/speed/COMMIT-linux or -win32 keeps the programs for the next run).
With --stockfish the base is stockfish's "go perft", timed from the command
to its total, on the same positions.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from cmake_build import configure_and_build

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
PERFTS = [("start", START, 6), ("kiwipete", KIWIPETE, 5)]


def run(cmd, **kw):
    """Runs cmd; its standard output (wine's messages go to standard error)."""
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True, **kw)
    if done.returncode != 0:
        raise SystemExit("%s failed:\n%s%s" % (" ".join(cmd), done.stdout, done.stderr))
    return done


def first_difference(a, b):
    """The first line where two outputs differ, and their total lines."""
    la, lb = a.splitlines(), b.splitlines()
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            break
    else:
        i = min(len(la), len(lb))
    totals = [l for l in la + lb if l.startswith("Total nodes")]
    return "line %d: base %r, new %r; %s" % (i + 1, la[i] if i < len(la) else "",
                                             lb[i] if i < len(lb) else "", ", ".join(totals))


def build_commit(commit, win32):
    """Builds commit's programs once; returns the build directory."""
    sha = run(["git", "-C", ROOT, "rev-parse", "--short=12", commit + "^{commit}"]).stdout.strip()
    build = os.path.join(ROOT, "build", "speed", "%s-%s" % (sha, "win32" if win32 else "linux"))
    if os.path.exists(os.path.join(build, "done")):
        return build
    tree = tempfile.mkdtemp(prefix="verdalo-speed-")
    try:
        run(["git", "-C", ROOT, "worktree", "add", "--detach", tree, sha])
        print("building %s in %s" % (sha, build), flush=True)
        configure_and_build(tree, build, ["verdalo-bench", "verdalo-perft"], win32=win32,
                            options=["-DCMAKE_BUILD_TYPE=Release", "-DVERDALO_TESTS=OFF"])
    finally:
        run(["git", "-C", ROOT, "worktree", "remove", "--force", tree])
        shutil.rmtree(tree, ignore_errors=True)
    open(os.path.join(build, "done"), "w").close()
    return build


def program(build, name, win32):
    path = os.path.join(build, name + (".exe" if win32 else ""))
    if not os.path.exists(path):
        raise SystemExit("%s is not built" % path)
    return (["wine", path] if win32 else [path])


def bench(build, win32, depth):
    """Runs verdalo-bench; returns nodes per second and the output that
    must not differ between builds of the same search."""
    out = run(program(build, "verdalo-bench", win32) + [str(depth)],
              stdin=subprocess.DEVNULL).stdout
    nps = int(re.search(r"Nodes/second: (\d+)", out).group(1))
    # Thinking lines carry the elapsed time as their third figure.
    signature = "\n".join(re.sub(r"^(\d+ -?\d+) \d+ ", r"\1 - ", l) for l in out.splitlines()
                          if not l.startswith(("Time:", "Nodes/second:")))
    return nps, signature


def perft(build, win32, fen, depth, extra):
    out = run(program(build, "verdalo-perft", win32) + extra + [str(depth)] + fen.split()).stdout
    total = int(re.search(r"total: (\d+)", out).group(1))
    secs = float(re.search(r"time: ([\d.]+) s", out).group(1))
    return total / max(secs, 1e-6), total


def stockfish_perft(fen, depth):
    """Nodes per second of stockfish's go perft, timed from the command to
    its total, so that the program's start is not counted."""
    sf = subprocess.Popen([shutil.which("stockfish") or "/usr/games/stockfish"],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, universal_newlines=True)
    sf.stdin.write("uci\nposition fen %s\nisready\n" % fen)
    sf.stdin.flush()
    while sf.stdout.readline().strip() != "readyok":
        pass
    start = time.perf_counter()
    sf.stdin.write("go perft %d\n" % depth)
    sf.stdin.flush()
    while True:
        line = sf.stdout.readline()
        if line.startswith("Nodes searched:"):
            break
    secs = time.perf_counter() - start
    sf.stdin.write("quit\n")
    sf.stdin.flush()
    sf.wait()
    total = int(line.split(":")[1])
    return total / secs, total


def summary(name, ratios):
    ratios = sorted(ratios)
    print("%-10s median ratio %.3f  (lowest %.3f, highest %.3f, %d rounds)"
          % (name, statistics.median(ratios), ratios[0], ratios[-1], len(ratios)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--base", help="commit to compare against (built in a temporary worktree)")
    ap.add_argument("--base-dir", help="build directory of the base programs")
    ap.add_argument("--new-dir", help="build directory of the new programs "
                    "(default build/release, or build/win32 with --win32)")
    ap.add_argument("--stockfish", action="store_true",
                    help="compare verdalo-perft with stockfish's go perft")
    ap.add_argument("--win32", action="store_true", help="the Windows programs, under wine")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--bench-depth", type=int, default=10)
    ap.add_argument("--no-bench", action="store_true", help="perft only")
    ap.add_argument("--no-perft", action="store_true", help="bench only")
    ap.add_argument("--perft-flag", action="append", default=[],
                    help="extra flag for the new verdalo-perft (e.g. --make-leaves)")
    a = ap.parse_args()
    if a.win32:
        os.environ.setdefault("WINEPREFIX", os.path.join(ROOT, "build", "wineprefix"))
        os.environ.setdefault("WINEDEBUG", "-all")

    new = a.new_dir or os.path.join(ROOT, "build", "win32" if a.win32 else "release")
    if a.stockfish:
        base = None
    elif a.base:
        base = build_commit(a.base, a.win32)
    elif a.base_dir:
        base = a.base_dir
    else:
        raise SystemExit("give --base COMMIT, --base-dir DIR or --stockfish")
    print("new: %s\nbase: %s" % (new, "stockfish go perft" if base is None else base))

    ratios = {}
    for r in range(1, a.rounds + 1):
        base_first = r % 2 == 1
        line = ["round %2d" % r]
        if base is not None and not a.no_bench:
            runs = {}
            for who in (["base", "new"] if base_first else ["new", "base"]):
                runs[who] = bench(base if who == "base" else new, a.win32, a.bench_depth)
            if runs["base"][1] != runs["new"][1]:
                print("WARNING: the bench outputs differ, "
                      + first_difference(runs["base"][1], runs["new"][1]))
            ratio = runs["new"][0] / runs["base"][0]
            ratios.setdefault("bench", []).append(ratio)
            line.append("bench %9d / %9d = %.3f" % (runs["new"][0], runs["base"][0], ratio))
        if not a.no_perft:
            for name, fen, depth in PERFTS:
                runs = {}
                for who in (["base", "new"] if base_first else ["new", "base"]):
                    if who == "new":
                        runs[who] = perft(new, a.win32, fen, depth, a.perft_flag)
                    elif base is None:
                        runs[who] = stockfish_perft(fen, depth)
                    else:
                        runs[who] = perft(base, a.win32, fen, depth, [])
                if runs["base"][1] != runs["new"][1]:
                    print("WARNING: %s perft %d totals differ: base %d, new %d"
                          % (name, depth, runs["base"][1], runs["new"][1]))
                ratio = runs["new"][0] / runs["base"][0]
                ratios.setdefault(name, []).append(ratio)
                line.append("%s %10.0f / %10.0f = %.3f" % (name, runs["new"][0], runs["base"][0],
                                                         ratio))
        print("  ".join(line), flush=True)
    print("nodes per second, new / base:")
    for name, values in ratios.items():
        summary(name, values)


if __name__ == "__main__":
    sys.exit(main())
