#!/usr/bin/env python3
"""The WebAssembly engine under node: the bench total, and the UCI cases of
tests/uci/uci_test.py run against build/web/verdalo-node (the same engine
the page's Web Worker runs, with node's standard input as its input).

    engine_test.py [--web DIR] [--jobs N] [--all]

--all runs every UCI case, not only the table below. Prints one line a
check and closes with 'N passed, N failed'; exits 1 when one failed.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
UCI_TEST = os.path.join(ROOT, "tests", "uci", "uci_test.py")
SIGNATURE = 26067455

# The UCI cases that the web build must pass as the Linux program does:
# the handshake and its options, positions with moves and FENs, every
# kind of go, MultiPV, the strength levels, threads, and bad input refused
# with an info string.
CASES = [
    "handshake", "castling_and_promotions", "en_passant_and_long_game", "repetition_is_seen",
    "go_depth", "go_nodes", "go_movetime", "go_clock", "infinite_isready_stop",
    "ponder_then_ponderhit", "mate_scores", "no_move_to_give", "searchmoves", "options",
    "multipv", "multipv_infinite_then_stop", "every_option_value", "threads_go_nodes",
    "threads_hash_waits_for_the_search", "strength_options", "weak_level_keeps_its_queen",
    "bad_positions", "bad_moves", "bad_go_numbers", "bad_bytes_and_long_lines",
    "end_of_input_exits_0", "end_of_input_during_a_search", "quit_during_a_search",
    "depth_nodes_match_the_bench", "d_shows_the_board_and_fen", "debug_on_describes_the_build",
]
# An address-space limit stops node itself, as it stops wine. And 256
# threads are 256 node workers, which a small machine starts more slowly
# than that case waits (--all still runs it).
NOT_HERE = {"hash_refused_without_memory"}


def bench(web):
    out = subprocess.run(["node", os.path.join(web, "verdalo-bench.js")], capture_output=True,
                         text=True, timeout=600, stdin=subprocess.DEVNULL)
    m = re.search(r"^Total nodes: (\d+)$", out.stdout, re.M)
    if out.returncode != 0 or not m or int(m.group(1)) != SIGNATURE:
        return False, "exit %d, %s" % (out.returncode, out.stdout[-400:] + out.stderr[-400:])
    speed = re.search(r"^Nodes/second: (\d+)$", out.stdout, re.M)
    return True, "total %s, %s nodes/s" % (m.group(1), speed.group(1) if speed else "?")


def uci_case(web, case):
    out = subprocess.run([sys.executable, UCI_TEST, "--bench", os.path.join(web, "verdalo-bench-node"),
                          os.path.join(web, "verdalo-node"), case],
                         capture_output=True, text=True, timeout=300, stdin=subprocess.DEVNULL)
    return out.returncode == 0, (out.stdout + out.stderr)[-1500:]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args(argv)
    cases = CASES
    if args.all:
        listed = subprocess.run([sys.executable, UCI_TEST, "--list"], capture_output=True,
                                text=True, check=True).stdout.split()
        cases = [c for c in listed if c not in NOT_HERE]
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(bench, args.web): "bench"}
        for c in cases:
            jobs[pool.submit(uci_case, args.web, c)] = "uci." + c
        for job in concurrent.futures.as_completed(jobs):
            ok, detail = job.result()
            name = jobs[job]
            if ok:
                passed += 1
                print("ok   %s%s" % (name, ": " + detail if name == "bench" else ""), flush=True)
            else:
                failed += 1
                print("FAIL %s\n%s" % (name, detail), flush=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
