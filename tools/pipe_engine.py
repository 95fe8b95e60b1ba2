"""A program on the far side of two pipes, as a chess interface starts it:
everything it writes is kept with the time each piece arrived, so that a
test can compare the whole output and a tool can time a reply from the
moment it came, not from when the caller got to it.

Used by the protocol tests (tests/uci/uci_test.py, tests/xboard/
protocol_test.py) and by tools/cecp_engine.py, which the game tools use.
"""
import os
import re
import subprocess
import threading
import time


class EngineEnded(Exception):
    """The program ended before it read what was sent to it."""


class PipeEngine:
    def __init__(self, argv, env=None, cwd=None, preexec_fn=None, keep_stderr=True,
                 crlf_to_lf=False, stdin=subprocess.PIPE):
        """Starts ARGV. With crlf_to_lf the output is kept with "\\r\\n" turned
        into "\\n" (a Windows program's lines). The standard error is kept
        apart, or thrown away without keep_stderr. STDIN may be an open file
        instead of the pipe (then nothing can be sent)."""
        self.proc = subprocess.Popen(argv, stdin=stdin, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE if keep_stderr else subprocess.DEVNULL,
                                     bufsize=0, env=env, cwd=cwd, preexec_fn=preexec_fn)
        self.started = time.monotonic()
        self.output = bytearray()
        self.arrivals = []  # (length of the output after a read, the time of the read)
        self.stderr = b""
        self.crlf_to_lf = crlf_to_lf
        self.cond = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.err_reader = None
        if keep_stderr:
            self.err_reader = threading.Thread(target=self._read_err, daemon=True)
            self.err_reader.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        held = b""  # a carriage return at the end of a read, whose line end may come next
        while True:
            chunk = os.read(fd, 65536)
            now = time.monotonic()
            with self.cond:
                if not chunk:
                    self.output += held
                    self.cond.notify_all()
                    return
                if self.crlf_to_lf:
                    chunk = held + chunk
                    held = b"\r" if chunk.endswith(b"\r") else b""
                    chunk = chunk[:len(chunk) - len(held)].replace(b"\r\n", b"\n")
                self.output += chunk
                self.arrivals.append((len(self.output), now))
                self.cond.notify_all()

    def _read_err(self):
        self.stderr = self.proc.stderr.read()

    def send(self, data):
        """Writes DATA (text or bytes) at once and gives the time taken just
        before the write: a quick answer can arrive, and be stamped, before
        the write call returns."""
        raw = data if isinstance(data, (bytes, bytearray)) else data.encode("latin-1")
        sent = time.monotonic()
        try:
            self.proc.stdin.write(raw)
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise EngineEnded(raw[:200])
        return sent

    def text(self, errors="strict"):
        """The whole output so far, one character a byte (latin-1), or as
        UTF-8 with errors="replace"."""
        with self.cond:
            if errors == "strict":
                return self.output.decode("latin-1")
            return self.output.decode(errors=errors)

    def arrival(self, end):
        """The time the byte before offset END arrived."""
        for length, when in self.arrivals:
            if length >= end:
                return when
        return time.monotonic()

    def ended(self):
        return self.proc.poll() is not None and not self.reader.is_alive()

    def wait_for(self, regex, timeout, start=0, flags=re.M, errors="strict"):
        """Waits until the output from offset START matches REGEX; gives the
        match (offsets in the whole text) and the time its last byte
        arrived, or None after TIMEOUT seconds or at the end of the output."""
        pattern = re.compile(regex, flags)
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                text = (self.output.decode("latin-1") if errors == "strict"
                        else self.output.decode(errors=errors))
                m = pattern.search(text, start)
                if m:
                    # One character a byte in latin-1; in UTF-8 the offset
                    # is near enough for a time.
                    return m, self.arrival(m.end())
                left = deadline - time.monotonic()
                if left <= 0 or self.ended():
                    return None
                self.cond.wait(min(left, 0.05))

    def next_line(self, offset, deadline):
        """The line that starts at byte OFFSET of the output, once it is
        complete: (its text without the line end, the offset after it, the
        time its end arrived). None when the deadline (a time.monotonic()
        value) passes first; ("", -1, now) at the end of the output."""
        with self.cond:
            while True:
                end = self.output.find(b"\n", offset)
                if end >= 0:
                    line = self.output[offset:end].decode(errors="replace").rstrip("\r")
                    return line, end + 1, self.arrival(end + 1)
                if self.ended():
                    return "", -1, time.monotonic()
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.cond.wait(min(left, 0.05))

    def finish(self, timeout=20):
        """Ends the input and waits for the program to end; gives its exit
        status, or None when it had to be killed after TIMEOUT seconds."""
        try:
            if self.proc.stdin:
                self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        try:
            status = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            return None
        self.reader.join(5)
        if self.err_reader:
            self.err_reader.join(5)
        return status

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
