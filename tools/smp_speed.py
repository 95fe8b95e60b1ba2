#!/usr/bin/env python3
"""Measures what helper threads give: verdalo-bench on the bench positions
at a fixed depth with 1, 2, 4 and 8 threads (or --threads), each count
once a round, the order turned round from one round to the next.

    smp_speed.py                          # build/release/verdalo-bench, depth 10, 3 rounds
    smp_speed.py --depth 12 --rounds 5 --threads 1 2 4 8 16
    smp_speed.py --bench OTHER/verdalo-bench

For each count it prints the median over the rounds of the nodes per
second (all threads together) and their speed-up over one thread, and the
time the whole bench takes to reach the depth and its speed-up: helpers
search more nodes than one thread, so the time to a depth gains less than
the nodes per second do. The figures mean something only where the
machine has that many cores free: the tool prints the load it saw.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_bench(bench, depth, threads):
    done = subprocess.run([bench, str(depth), str(threads)], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, universal_newlines=True, check=False)
    if done.returncode != 0:
        raise SystemExit("%s %d %d failed: %s" % (bench, depth, threads, done.stderr.strip()))
    nodes = int(re.search(r"^Total nodes: (\d+)", done.stdout, re.M).group(1))
    ms = int(re.search(r"^Time: (\d+) ms", done.stdout, re.M).group(1))
    return nodes, max(ms, 1)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--bench", default=os.path.join(ROOT, "build", "release", "verdalo-bench"))
    p.add_argument("--depth", type=int, default=10)
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--threads", type=int, nargs="+", default=[1, 2, 4, 8])
    args = p.parse_args()
    if not os.path.exists(args.bench):
        raise SystemExit("no %s: build it first (cmake --build build/release)" % args.bench)
    counts = sorted(set(args.threads) | {1})
    nps = {t: [] for t in counts}
    times = {t: [] for t in counts}
    loads = []
    for r in range(args.rounds):
        order = counts if r % 2 == 0 else list(reversed(counts))
        for t in order:
            loads.append(os.getloadavg()[0])
            nodes, ms = run_bench(args.bench, args.depth, t)
            nps[t].append(nodes * 1000 / ms)
            times[t].append(ms)
            print("round %d  threads %3d  nodes %11d  time %7d ms  nps %10.0f" %
                  (r + 1, t, nodes, ms, nodes * 1000 / ms), flush=True)
    print("\ndepth %d, %d rounds, %d cores, load average %.1f to %.1f while measured" %
          (args.depth, args.rounds, os.cpu_count() or 0, min(loads), max(loads)))
    print("threads   nodes/s (median)  speed-up   time to depth (ms)  speed-up")
    base_nps = statistics.median(nps[1])
    base_ms = statistics.median(times[1])
    for t in counts:
        m_nps = statistics.median(nps[t])
        m_ms = statistics.median(times[t])
        print("%7d  %17.0f  %8.2f  %19.0f  %8.2f" % (t, m_nps, m_nps / base_nps, m_ms,
                                                    base_ms / m_ms))
    return 0


if __name__ == "__main__":
    sys.exit(main())
