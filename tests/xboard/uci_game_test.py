#!/usr/bin/env python3
"""Short xboard games through polyglot, the UCI adapter:

    uci_game_test.py ENGINE

first our engine (CECP) against Debian's Stockfish behind polyglot, then,
when the engine answers "uci" with "uciok", our engine in UCI mode behind
polyglot against fairymax. Each match must end soundly (match.py
--strict). Exit status 77 (skipped) when polyglot or stockfish is missing.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools")
MATCH = os.path.join(TOOLS, "match.py")
sys.path.insert(0, TOOLS)
from engines import speaks_uci  # noqa: E402


def match(engine, *flags):
    command = [sys.executable, MATCH, "--engine", engine, "--games", "2", "--jobs", "2",
               "--max-moves", "20", "--strict", *flags]
    print(" ".join(command), flush=True)
    return subprocess.run(command, stdin=subprocess.DEVNULL).returncode


def main():
    engine = os.path.abspath(sys.argv[1])
    games = "/usr/games"
    for program in ("polyglot", "stockfish"):
        if not (shutil.which(program) or shutil.which(program, path=games)):
            print("%s is not installed: skipped" % program)
            return 77
    status = match(engine, "--opponent", "stockfish", "--tc", "10+0.1")
    if speaks_uci(engine):
        status |= match(engine, "--engine-protocol", "uci", "--opponent", "fairymax",
                        "--tc", "40/10", "--ponder", "2")
    else:
        print("the engine does not speak UCI: its UCI games are not played")
    return status


if __name__ == "__main__":
    sys.exit(main())
