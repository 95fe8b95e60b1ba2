#!/usr/bin/env python3
"""Sets our helper threads' gain beside Stockfish's, measured in one run:
`verdalo-bench DEPTH T` and `stockfish bench 64 T SF_DEPTH` at each
thread count, the two engines alternating and the order of the counts
turned round from one round to the next, so that both meet the same load.

    smp_compare.py                              # 1, 4 and 8 threads, 3 rounds
    smp_compare.py --threads 1 4 8 14 --rounds 5
    smp_compare.py --bench OTHER/verdalo-bench --stockfish /usr/games/stockfish

For each engine and count it prints the median nodes per second (all
threads together), its gain over one thread, and the cores the run kept
busy (processor time over wall time: a count of threads that keeps fewer
cores busy than it has threads waits or idles somewhere); then, per
count, our gain over Stockfish's. Stockfish's gain is what the machine
gives a lazy SMP search that scales well, so the ratio says how much of
the shortfall is our own. The load average is printed with every run.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def timed(cmd):
    """Runs cmd; gives its output (stdout and stderr), wall and processor seconds."""
    cpu0, t0 = children_cpu(), time.monotonic()
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, universal_newlines=True, check=False)
    wall, cpu = time.monotonic() - t0, children_cpu() - cpu0
    if done.returncode != 0:
        raise SystemExit("%s failed (status %d):\n%s" % (" ".join(cmd), done.returncode,
                                                          done.stdout[-2000:]))
    return done.stdout, wall, cpu


def ours(bench, depth, threads):
    out, wall, cpu = timed([bench, str(depth), str(threads)])
    nodes = int(re.search(r"^Total nodes: (\d+)", out, re.M).group(1))
    ms = max(int(re.search(r"^Time: (\d+) ms", out, re.M).group(1)), 1)
    return nodes * 1000.0 / ms, cpu / wall


def stockfish(program, depth, threads):
    out, wall, cpu = timed([program, "bench", "64", str(threads), str(depth)])
    nps = int(re.search(r"^Nodes/second\s*:\s*(\d+)", out, re.M).group(1))
    return float(nps), cpu / wall


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--bench", default=os.path.join(ROOT, "build", "release", "verdalo-bench"))
    p.add_argument("--stockfish", default="/usr/games/stockfish")
    p.add_argument("--depth", type=int, default=10, help="our bench depth (10)")
    p.add_argument("--sf-depth", type=int, default=14, help="Stockfish's bench depth (14)")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--threads", type=int, nargs="+", default=[1, 4, 8])
    args = p.parse_args()
    for program in (args.bench, args.stockfish):
        if not os.path.exists(program):
            raise SystemExit("no %s (build it, or install stockfish)" % program)
    counts = sorted(set(args.threads) | {1})
    engines = (("verdalo", lambda t: ours(args.bench, args.depth, t)),
               ("stockfish", lambda t: stockfish(args.stockfish, args.sf_depth, t)))
    nps = {(e, t): [] for e, _ in engines for t in counts}
    busy = {(e, t): [] for e, _ in engines for t in counts}
    loads = []
    for r in range(args.rounds):
        order = counts if r % 2 == 0 else list(reversed(counts))
        for t in order:
            # Who goes first alternates too: a load that changes within a
            # pair falls on each engine as often.
            pair = engines if (r + counts.index(t)) % 2 == 0 else tuple(reversed(engines))
            for name, run in pair:
                load = os.getloadavg()[0]
                loads.append(load)
                speed, cores = run(t)
                nps[(name, t)].append(speed)
                busy[(name, t)].append(cores)
                print("round %d  %-9s threads %3d  nodes/s %11.0f  cores busy %5.2f  load %5.1f"
                      % (r + 1, name, t, speed, cores, load), flush=True)
    print("\n%d rounds, %d cores, load average %.1f to %.1f while measured"
          % (args.rounds, os.cpu_count() or 0, min(loads), max(loads)))
    print("threads  verdalo nodes/s  gain  busy   stockfish nodes/s  gain  busy   ratio of gains")
    base = {e: statistics.median(nps[(e, 1)]) for e, _ in engines}
    for t in counts:
        row = []
        gains = {}
        for e, _ in engines:
            m = statistics.median(nps[(e, t)])
            gains[e] = m / base[e]
            row.append("%15.0f  %5.2f  %4.1f" % (m, gains[e], statistics.median(busy[(e, t)])))
        print("%7d  %s   %s   %14.3f" % (t, row[0], row[1], gains["verdalo"] / gains["stockfish"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
