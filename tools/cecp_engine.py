"""A chess engine on the far side of two pipes, spoken to in the XBoard
protocol (CECP) the way xboard speaks to it: the handshake, commands, and
every line that comes back with the time it arrived.

Used by tools/referee.py and tools/overrun.py. The engine's output comes
through tools/pipe_engine.py, so that a line's arrival time is taken when
it comes, not when the caller gets to it; every line both ways is kept in
a transcript (written to a file on request) with its time since the
start.
"""
import re
import shlex
import subprocess
import time

from pipe_engine import EngineEnded, PipeEngine

FEATURE = re.compile(r'(\w+)=("[^"]*"|\S+)')


class EngineGone(Exception):
    """The engine's output ended (it exited or crashed)."""


class Engine:
    def __init__(self, command, name, cwd=None):
        """Starts COMMAND (a list, or a string split as the shell would)."""
        argv = shlex.split(command) if isinstance(command, str) else list(command)
        self.name = name
        self.pipes = PipeEngine(argv, cwd=cwd, keep_stderr=False)
        self.proc = self.pipes.proc
        self.started = self.pipes.started
        self.transcript = []  # (seconds since start, ">" or "<", line)
        self.features = {}
        self.gone = False
        self.offset = 0  # where the next line read starts in the output

    def send(self, *lines):
        """Writes the lines at once and gives the time they left."""
        now = time.monotonic()
        for line in lines:
            self.transcript.append((now - self.started, ">", line))
        try:
            self.pipes.send("".join(line + "\n" for line in lines).encode())
        except EngineEnded:
            self.gone = True
        return time.monotonic()

    def read(self, deadline):
        """The next line as (arrival time, text), or None when the deadline
        (a time.monotonic() value) passes first. Raises EngineGone at the
        end of the output."""
        got = self.pipes.next_line(self.offset, deadline)
        if got is None:
            return None
        line, self.offset, when = got
        if self.offset < 0:
            self.offset = len(self.pipes.output)
            self.gone = True
            raise EngineGone(self.name)
        self.transcript.append((when - self.started, "<", line))
        return when, line

    def wait_for(self, regex, timeout):
        """Reads lines until one matches REGEX; gives (time, match) or None
        after TIMEOUT seconds."""
        deadline = time.monotonic() + timeout
        while True:
            got = self.read(deadline)
            if got is None:
                return None
            m = re.match(regex, got[1])
            if m:
                return got[0], m

    def handshake(self, timeout=10.0):
        """"xboard" and "protover 2", then accepts every feature until
        done=1. An engine that announces nothing within two seconds is an
        old one (as xboard assumes)."""
        self.send("xboard", "protover 2")
        deadline = time.monotonic() + 2.0
        while True:
            got = self.read(deadline)
            if got is None:
                return
            line = got[1].strip()
            if not line.startswith("feature "):
                continue
            for key, value in FEATURE.findall(line):
                value = value.strip('"')
                self.features[key] = value
                self.send("accepted " + key)
                if key == "done":
                    if value == "1":
                        return
                    deadline = time.monotonic() + timeout

    def feature(self, key, default="0"):
        return self.features.get(key, default)

    def ping(self, number, timeout=10.0):
        """Sends "ping N" and waits for its "pong N"; False if none came."""
        self.send("ping %d" % number)
        return self.wait_for(r"pong %d\s*$" % number, timeout) is not None

    def move_command(self, move):
        return ("usermove " + move) if self.feature("usermove") == "1" else move

    def set_position(self, fen, start_fen):
        """Puts the engine (in force mode) into the position FEN: with
        setboard where it has the feature, else with edit as xboard does
        (a dummy first move when black is to move)."""
        if fen == start_fen:
            return
        if self.feature("setboard") == "1":
            self.send("setboard " + fen)
            return
        placement, side = fen.split()[:2]
        commands = ["a2a3"] if side == "b" else []
        commands += ["edit", "#"]
        black = []
        for r, row in enumerate(placement.split("/")):
            f = 0
            for ch in row:
                if ch.isdigit():
                    f += int(ch)
                    continue
                man = ch.upper() + "abcdefgh"[f] + str(8 - r)
                (commands if ch.isupper() else black).append(man)
                f += 1
        self.send(*commands, "c", *black, ".")

    def quit(self, timeout=3.0):
        """Sends "quit" and waits for the engine to end; kills it after
        TIMEOUT seconds. Gives its exit status (None when killed)."""
        self.send("quit")
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def write_transcript(self, path):
        # The lines that came and were not read yet belong to it too.
        while not self.gone:
            try:
                if self.read(time.monotonic()) is None:
                    break
            except EngineGone:
                break
        with open(path, "w") as f:
            for t, way, line in list(self.transcript):
                f.write("%9.3f %s %s\n" % (t, way, line))

