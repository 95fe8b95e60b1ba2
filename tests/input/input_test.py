#!/usr/bin/env python3
"""Standard input of every kind: the built engine answers the same scripts
whether its standard input is a pipe, a Windows pipe or a file, and a
search keeps to its limits and still stops for a command that arrives.

    input_test.py ENGINE WAY CASE [HOST]     run one case
    input_test.py --list                      name the cases

ENGINE is the Linux program, or the Windows program (a name ending in
.exe), which runs under wine. WAY says how it is started:

  pipe  on this process's pipes, the way a Linux interface starts either
        program (the Windows one as "wine verdalo-win32.exe": its input is
        then a host pipe that wine hands over, which no Windows pipe check
        can look into);
  host  through HOST (tests/windows/host.cpp), which gives the Windows
        program real Windows pipes, as a Windows interface does;
  file  with the whole script in a file as its standard input, which has
        no pauses: every line waits from the start, and after the last one
        the input has ended. A search then stops at its first look at the
        input, as on a pipe with a line waiting, so only what the answers
        say is checked, not how long they took.

After the last step the input ends (the pipe is closed), and the engine
must end by itself with exit status 0.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pipe_engine import EngineEnded, PipeEngine  # noqa: E402

MOVE = r"[a-h][1-8][a-h][1-8][nbrq]?"
BESTMOVE = r"^bestmove %s(?: ponder %s)?\n" % (MOVE, MOVE)
CECP_MOVE = r"^move %s  \n" % MOVE
AFTER_E4_MOVES = ("a7a6 b7b6 c7c6 d7d6 e7e6 f7f6 g7g6 h7h6 a7a5 b7b5 c7c5 d7d5 e7e5 "
                  "f7f5 g7g5 h7h5 b8a6 b8c6 g8f6 g8h6").split()
# A line of a mebibyte: the protocol loop serves it in pieces of 255
# characters, each a word it does not know (upper-cased as a move).
LONG = 1 << 20
PIECE = 255
# Black mates at once.
FOOLS_MATE = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2"
# The longest line UCI takes is a mebibyte, its line end not counted.
UCI_LONG = (1 << 20) - 64


class Failure(Exception):
    pass


class Send:
    def __init__(self, text):
        self.text = text


class Answer:
    """The output after the last answer matches regex; on a pipe it comes
    within low to high seconds of the last Send (None: no limit). From a
    file the answer is from_file when given."""

    def __init__(self, regex, within=None, from_file=None):
        self.regex = regex
        self.within = within
        self.from_file = from_file


class Quiet:
    """On a pipe, nothing matching regex comes for this many seconds: the
    engine is still thinking. Nothing to check from a file."""

    def __init__(self, regex, seconds):
        self.regex = regex
        self.seconds = seconds


class Clean:
    """No line of the output so far matches regex (a refusal, say)."""

    def __init__(self, regex):
        self.regex = regex


def uci(*steps):
    return [Send("uci\n"), Answer(r"^uciok\n")] + list(steps)


def cecp(*steps):
    return [Send("xboard\nprotover 2\nnew\n"), Answer(r"^feature .*done=1\n")] + list(steps)


def go_limit(go, within, depth=None):
    # With a depth, the iteration of that depth is complete before the move.
    answer = BESTMOVE if depth is None else r"^info depth %d .*\n(?:info .*\n)*bestmove" % depth
    return uci(Send("position startpos\n%s\n" % go), Answer(answer, within, from_file=BESTMOVE))


CASES = {
    # The limits of a search under UCI: each search ends by its own limit
    # and gives its move.
    "uci_go_movetime": go_limit("go movetime 500", (0.25, 1.5)),
    "uci_go_depth": go_limit("go depth 8", (0, 30), depth=8),
    "uci_go_clock": go_limit("go wtime 1000 btime 1000", (0, 1.5)),
    # An infinite search goes on until the interface says otherwise, and
    # answers "isready" meanwhile.
    "uci_infinite_isready_stop": uci(
        Send("position startpos\ngo infinite\n"),
        Quiet(r"^bestmove", 1.5),
        Send("isready\n"),
        Answer(r"^readyok\n", (0, 0.5)),
        Quiet(r"^bestmove", 0.5),
        Send("stop\n"),
        Answer(BESTMOVE, (0, 0.5))),
    # A fixed time a move: the engine thinks about its second, and no
    # iteration starts once half of it has passed.
    "cecp_st_1": cecp(Send("st 1\ngo\n"), Answer(CECP_MOVE, (0.5, 1.5))),
    # A search that only input ends: a command that comes ends it at once,
    # and the command is then served.
    "cecp_ping_stops_search": cecp(
        Send("sd 64\ngo\n"),
        Quiet(r"^move ", 1.5),
        Send("ping 5\n"),
        Answer(CECP_MOVE + "pong 5\n", (0, 0.5))),
    # A command that came in the same write as "go" waits in the line
    # reader's buffer, not in the pipe, and ends the search all the same.
    "cecp_ping_in_the_same_write": cecp(
        Send("sd 64\ngo\nping 6\n"),
        Answer(CECP_MOVE + "pong 6\n", (0, 1))),
    # Long lines are read whole and answered as short ones are.
    "cecp_long_line": cecp(
        Send("x" * LONG + "\nping 2\n"),
        Answer("".join("Error \\(unknown command\\): X{%d}\n" % n
                       for n in [PIECE] * (LONG // PIECE) + [LONG % PIECE]) + "pong 2\n")),
    "console_long_line": [
        Send("x" * LONG + "\nxboard\nping 2\n"),
        Answer(r"Su jugada: Jugada ilegal o Comando no reconocido\nSu jugada: \npong 2\n")],
    "uci_long_line": uci(
        Send("position startpos" + " " * UCI_LONG + "moves e2e4\ngo depth 1\n"),
        Answer(r"^bestmove (?:%s)\b" % "|".join(AFTER_E4_MOVES))),
    # A Ctrl-Z byte (0x1A) is a byte like any other, in every protocol
    # and on every kind of input: the Windows runtime's text mode took it
    # for the end of the input. Lines end in "\r\n" here, as a Windows
    # interface writes them: the carriage return belongs to the line end.
    "console_ctrl_z": [
        Send("\x1a\r\nxboard\r\nping 2\r\n"),
        Answer(r"^Su jugada: Jugada ilegal o Comando no reconocido\nSu jugada: \npong 2\n")],
    "cecp_ctrl_z": cecp(
        Send("pi\x1ang 2\r\n\x1a\r\nping 3\r\n"),
        Answer(r"(?<=done=1\n)Error \(unknown command\): PI\x1aNG\n"
               r"Error \(unknown command\): \x1a\npong 3\n"),
        Send("pi\x1ang 4\r\nping 5\r\n"),
        Answer(r"(?<=pong 3\n)Error \(unknown command\): PI\x1aNG\npong 5\n")),
    # Moves, a set-up and a search over "\r\n" line ends: fool's mate,
    # once played move by move and once set up from its FEN, and not one
    # line refused on the way.
    "cecp_crlf_game": cecp(
        Send("force\r\nf2f3\r\ne7e5\r\ng2g4\r\nst 1\r\ngo\r\n"),
        Answer(r"^move d8h4  \n0-1 \{Black mates\}\n", from_file=CECP_MOVE),
        Send("new\r\nforce\r\nsetboard " + FOOLS_MATE + "\r\nst 1\r\ngo\r\n"),
        Answer(r"^move d8h4  \n0-1 \{Black mates\}\n", from_file=CECP_MOVE),
        Send("ping 7\r\n"),
        Answer(r"^pong 7\n"),
        Clean(r"^(?:Error|Illegal|tellusererror)")),
    # In UCI the byte and the "\r\n" line ends come in the same read as
    # "uci", which the console's line reader takes, and in a read of their
    # own, which the UCI loop takes.
    "uci_ctrl_z": [
        Send("uci\r\nis\x1aready\r\n\x1a\r\nisready\r\n"
             "position startpos moves e2e4\r\ngo depth 1\r\n"),
        Answer(r"^uciok\n(?:info string .*\n)*readyok\n(?:info .*\n)*bestmove (?:%s)\b.*\n"
               % "|".join(AFTER_E4_MOVES)),
        Send("\x1a\r\nposition startpos\x1a moves\r\nisready\r\n"),
        Answer(r"^readyok\n")],
}


class Engine(PipeEngine):
    def __init__(self, path, way, host, script):
        self.windows = path.endswith(".exe")
        command = [path]
        if way == "host":
            command = ["wine", host, path]
        elif self.windows:
            command = ["wine", path]
        self.way = way
        stdin = subprocess.PIPE
        if way == "file":
            self.input_file = tempfile.TemporaryFile()
            self.input_file.write("".join(s.text for s in script if isinstance(s, Send))
                                  .encode("latin-1"))
            self.input_file.seek(0)
            stdin = self.input_file
        super().__init__(command, env=dict(os.environ, WINEDEBUG="-all"), keep_stderr=False,
                         crlf_to_lf=True, stdin=stdin)
        self.mark = 0
        self.sent = time.monotonic()

    def shown(self):
        text = self.text()
        return text if len(text) < 4000 else text[:1500] + "\n[...]\n" + text[-2500:]

    def slack(self, seconds):
        # Wine starts slowly and its pipes are slower.
        return seconds * 2 + 2 if self.windows else seconds

    def send(self, text):
        try:
            self.sent = super().send(text)
        except EngineEnded:
            raise Failure("the engine ended before it read %r; output:\n%s" %
                          (text[:80], self.shown()))

    def answer(self, regex, within):
        limit = within[1] if within else 60
        found = self.wait_for(regex, self.slack(limit), self.mark)
        if not found:
            raise Failure("no answer matching %r%s; output:\n%s" %
                          (regex[:120], " within %.1f s" % self.slack(limit)
                           if within else "", self.shown()))
        self.mark = found[0].end()
        took = found[1] - self.sent
        if within and self.way != "file" and not within[0] <= took <= self.slack(within[1]):
            raise Failure("the answer %r came after %.2f s, expected %.2f to %.2f s; output:\n%s" %
                          (regex[:80], took, within[0], self.slack(within[1]), self.shown()))

    def quiet(self, regex, seconds):
        time.sleep(seconds)
        if re.compile(regex, re.M).search(self.text(), self.mark):
            raise Failure("%r came within %.1f s; output:\n%s" % (regex, seconds, self.shown()))

    def clean(self, regex):
        found = re.compile(regex, re.M).search(self.text())
        if found:
            raise Failure("%r came: %r; output:\n%s" %
                          (regex, self.text()[found.start():found.start() + 80], self.shown()))

    def finish(self):
        status = super().finish(self.slack(10))
        if status is None:
            raise Failure("the engine did not end at the end of its input; output:\n" +
                          self.shown())
        if status != 0:
            raise Failure("exit status %s at the end of the input, expected 0" % status)


def run(path, way, name, host):
    script = CASES[name]
    e = Engine(path, way, host, script)
    try:
        for step in script:
            if isinstance(step, Send):
                if way != "file":
                    e.send(step.text)
            elif isinstance(step, Answer):
                if way == "file" and step.from_file:
                    e.answer(step.from_file, None)
                else:
                    e.answer(step.regex, step.within)
            elif isinstance(step, Clean):
                e.clean(step.regex)
            elif way != "file":
                e.quiet(step.regex, step.seconds)
        e.finish()
    except Failure as f:
        print("FAIL %s (%s): %s" % (name, way, f))
        if e.proc.poll() is None:
            e.proc.kill()
        return 1
    print("ok %s (%s)" % (name, way))
    return 0


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    if len(argv) not in (4, 5) or argv[2] not in ("pipe", "host", "file"):
        print(__doc__)
        return 2
    return run(argv[1], argv[2], argv[3], argv[4] if len(argv) == 5 else None)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
