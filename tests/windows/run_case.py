#!/usr/bin/env python3
"""Runs one black-box case of the Windows program under wine.

usage: run_case.py HOST ENGINE CASE

The engine is started through HOST (host.exe), which gives it real Windows
pipes as its standard handles, as a Windows interface would; with HOST "-"
it is started under plain wine on this script's pipes, as a Linux
interface would. CASE.in holds
the lines to type; a line "#sleep S" waits S seconds before the next line
instead of being typed. Standard input stays open until the engine ends
(a closed pipe reads as waiting input and would stop every search).
CASE.out holds the whole expected output with line ends as "\\n"; an
expected line that starts with "~" is a regular expression the line must
match in full (for figures that depend on the clock), and one that starts
with "~*" stands for any number of lines that match the rest (thinking
lines, as many as the search prints). The engine must end with exit
status 0.
"""
import os
import re
import subprocess
import sys
import time


def main():
    host, engine, case = sys.argv[1:4]
    with open(case + ".in", encoding="latin-1", newline="") as f:
        script = f.read().split("\n")
    with open(case + ".out", encoding="latin-1", newline="") as f:
        expected = f.read()

    env = dict(os.environ, WINEDEBUG="-all")
    command = ["wine", engine] if host == "-" else ["wine", host, engine]
    proc = subprocess.Popen(command, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    for line in script[:-1] if script[-1] == "" else script:
        if line.startswith("#sleep "):
            time.sleep(float(line.split()[1]))
            continue
        proc.stdin.write((line + "\n").encode("latin-1"))
        proc.stdin.flush()
    try:
        out, err = proc.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        proc.kill()
        print("the engine did not end")
        return 1
    actual = out.decode("latin-1").replace("\r\n", "\n")

    failures = []
    pattern = ""
    lines = expected.split("\n")
    for n, e in enumerate(lines):
        end = "" if n == len(lines) - 1 else "\n"
        if e.startswith("~*"):
            pattern += "(?:(?:%s)\n)*" % e[2:]
        elif e.startswith("~"):
            pattern += "(?:%s)%s" % (e[1:], end)
        else:
            pattern += re.escape(e) + end
    if not re.fullmatch(pattern, actual, re.S):
        failures.append("the output does not match %s.out" % case)
    if proc.returncode != 0:
        failures.append(f"exit status {proc.returncode}, expected 0")
    if failures:
        print("\n".join(failures))
        print("---- whole output ----")
        print(actual)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
