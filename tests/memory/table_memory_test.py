#!/usr/bin/env python3
"""The memory that the hash tables leave behind: after the Hash option
has gone up and down many times, with a short search after each change,
the engine's resident set (VmRSS in /proc/PID/status) is within 10 % of
that of a fresh engine given only the last size. A table given back must
go back to the system, not stay with the program.

    table_memory_test.py ENGINE CASE     run one case
    table_memory_test.py --list           name the cases

ENGINE is the Linux program, or the Windows program (a name ending in
.exe), which runs under plain wine: wine's process is the program's, and
its resident set is the Windows program's own.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pipe_engine import PipeEngine  # noqa: E402

# Each case: the sizes set one after another (MB); the last one is the
# size that the fresh engine gets.
CASES = {
    # The sizes an analyst goes through, ten times over.
    "hash_cycles_back_to_19": [1, 512, 19, 256, 2048, 19] * 10,
    # From the largest table here to the smallest: what is left is all
    # that the old table kept.
    "hash_largest_then_smallest": [2048, 1] * 3,
    # Up to a larger size and back to it again.
    "hash_up_and_down_to_256": [19, 256, 1, 256] * 4,
}
TOLERANCE = 0.10
SEARCH = "position startpos moves e2e4 e7e5\ngo depth 6\n"


class Failure(Exception):
    pass


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS line for process %d" % pid)


def resident_after(engine, sizes):
    """Sets each size in turn with a search after it, and gives the
    resident set at the end and the refusals the engine said."""
    windows = engine.endswith(".exe")
    e = PipeEngine(["wine", engine] if windows else [engine], keep_stderr=False,
                   crlf_to_lf=windows, env=dict(os.environ, WINEDEBUG="-all"))
    mark = 0

    def ask(text, answer, seconds=120):
        nonlocal mark
        e.send(text)
        found = e.wait_for(answer, seconds, mark)
        if not found:
            raise Failure("no %r after %r; output ends:\n%s" %
                          (answer, text, e.text()[-2000:]))
        mark = found[0].end()

    try:
        ask("uci\n", r"^uciok\n")
        for mb in sizes:
            ask("setoption name Hash value %d\nisready\n" % mb, r"^readyok\n")
            ask(SEARCH, r"^bestmove ")
        kib = resident_kib(e.proc.pid)
        refusals = sorted(set(line for line in e.text().splitlines()
                              if line.startswith("info string option Hash")))
        e.send("quit\n")
        if e.finish(30) is None:
            raise Failure("the engine did not end after quit")
        return kib, refusals
    finally:
        if e.proc.poll() is None:
            e.kill()


def run(engine, name):
    sizes = CASES[name]
    try:
        fresh, _ = resident_after(engine, sizes[-1:])
        cycled, refusals = resident_after(engine, sizes)
    except Failure as f:
        print("FAIL %s: %s" % (name, f))
        return 1
    # A size the machine has no memory for is refused and changes nothing.
    for line in refusals:
        print("note: %s" % line)
    ratio = cycled / fresh
    print("%s: fresh %d KiB, after %d changes %d KiB (%.2f)" %
          (name, fresh, len(sizes), cycled, ratio))
    if ratio > 1 + TOLERANCE:
        print("FAIL %s: the tables given back stayed resident" % name)
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(argv) != 3 or argv[2] not in CASES:
        print(__doc__)
        return 2
    return run(argv[1], argv[2])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
