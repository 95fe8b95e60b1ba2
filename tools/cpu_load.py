"""A CPU load beside the games or searches of a tool: N processes that spin
until the tool ends.

    with CpuLoad(4):
        ...
"""
import subprocess
import sys

SPIN = "while True:\n    pass\n"


class CpuLoad:
    def __init__(self, processes):
        self.count = processes
        self.procs = []

    def __enter__(self):
        self.procs = [subprocess.Popen([sys.executable, "-c", SPIN], stdin=subprocess.DEVNULL)
                      for _ in range(self.count)]
        return self

    def __exit__(self, *exc):
        for p in self.procs:
            p.kill()
        for p in self.procs:
            p.wait()
        self.procs = []
        return False
