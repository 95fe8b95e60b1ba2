#!/usr/bin/env python3
"""The referee sees each fault of an engine and names its cause: a game of
tests/referee/faulty_engine.py against fairymax must end in a forfeit of
the faulty side with the cause given, and the referee's --strict status
must be 1.

    referee_faults_test.py
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REFEREE = os.path.join(HERE, "..", "..", "tools", "referee.py")
CASES = [("illegal", "FORFEIT white: illegal move a1a8"),
         ("silent", "FORFEIT white: time forfeit"),
         ("crash", "FORFEIT white: crash"),
         ("claim", "FORFEIT white: false claim 1/2-1/2")]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for fault, expected in CASES:
            engine = os.path.join(work, "faulty-%s" % fault)
            with open(engine, "w") as f:
                f.write("#!/bin/sh\nexec %s %s %s\n" % (sys.executable,
                                                         os.path.join(HERE, "faulty_engine.py"),
                                                         fault))
            os.chmod(engine, 0o755)
            run = subprocess.run([sys.executable, REFEREE, "--engine", engine, "--opponent",
                                  "fairymax", "--tc", "3+0", "--games", "1", "--strict",
                                  "--out", os.path.join(work, fault)],
                                 capture_output=True, text=True, timeout=120)
            ok = expected in run.stdout and run.returncode == 1
            print("%-8s %s" % (fault, "ok" if ok else "FAILED"))
            if not ok:
                failed += 1
                print(run.stdout + run.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
