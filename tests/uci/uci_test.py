#!/usr/bin/env python3
"""UCI protocol tests: start the built engine, select UCI with "uci", drive
it over pipes as a UCI interface does, and check what it answers.

    uci_test.py [--host HOST] [--bench BENCH] ENGINE CASE   run one case
    uci_test.py --list                                      name the cases

With --host (the Windows pipe host, tests/windows/host.cpp) the engine is
the Windows program, started under wine through real Windows pipes. A
Windows program (a name ending in .exe) without --host runs under plain
wine on this process's pipes, as a Linux interface starts it.
--bench names the build's verdalo-bench, which the node-count case runs.

Every case checks the whole output too: after the start-up text that comes
before "uci" (the console prompt, and the Windows board), every line must
be a UCI line (id, option, uciok, readyok, info, bestmove); no console text
ever. Every info line must be well formed.
"""
import os
import re
import resource
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pipe_engine import EngineEnded, PipeEngine  # noqa: E402

PROMPT = "Su jugada: "
TOP_ELO = 1940  # the top of UCI_Elo: full strength
OPTIONS = [
    "option name Hash type spin default %(hash)d min 1 max 32768",
    "option name Clear Hash type button",
    "option name Ponder type check default false",
    "option name Move Overhead type spin default 50 min 0 max 5000",
    "option name Threads type spin default 1 min 1 max 256",
    "option name MultiPV type spin default 1 min 1 max 256",
    "option name UCI_LimitStrength type check default false",
    "option name UCI_Elo type spin default %d min 800 max %d" % (TOP_ELO, TOP_ELO),
    "option name Seed type spin default 0 min 0 max 2147483647",
]

START_MOVES = set("a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 e2e4 "
                  "f2f4 g2g4 h2h4 b1a3 b1c3 g1f3 g1h3".split())
AFTER_E4_MOVES = set("a7a6 b7b6 c7c6 d7d6 e7e6 f7f6 g7g6 h7h6 a7a5 b7b5 c7c5 d7d5 e7e5 "
                     "f7f5 g7g5 h7h5 b8a6 b8c6 g8f6 g8h6".split())
AFTER_E4_E5_MOVES = set("a2a3 b2b3 c2c3 d2d3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 f2f4 g2g4 "
                        "h2h4 b1a3 b1c3 g1e2 g1f3 g1h3 f1e2 f1d3 f1c4 f1b5 f1a6 d1e2 d1f3 "
                        "d1g4 d1h5 e1e2".split())
# Black to move has one legal move, Kh7.
ONE_MOVE_FEN = "7k/8/5K2/8/8/8/8/6R1 b - - 0 1"
# White mates in one (Ra8), and in two (Qg1 Kh7 Qg7, or Kf7, a
# discovered check, Kh7 Qh1).
MATE_IN_ONE_FEN = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1"
MATE_IN_TWO_FEN = "7k/8/5K2/8/8/8/8/Q7 w - - 0 1"
# Black, in check, has only Kb8, and Qh8 mates.
MATED_IN_ONE_FEN = "k7/8/1K6/8/8/8/8/7Q b - - 0 1"
CHECKMATED_FEN = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"
STALEMATE_FEN = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
# The first bench position (the start position as a FEN).
BENCH_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"

MOVE = r"[a-h][1-8][a-h][1-8][nbrq]?"
INFO_PARTS = [
    r"depth \d+", r"seldepth \d+", r"score (?:cp -?\d+|mate -?\d+)(?: lowerbound| upperbound)?",
    r"multipv \d+", r"nodes \d+", r"nps \d+", r"time \d+", r"hashfull \d+", r"currmove %s" % MOVE,
    r"currmovenumber \d+", r"pv(?: %s)+" % MOVE,
]
INFO_LINE = re.compile(r"info(?: string .*|(?: (?:%s))+)" % "|".join(INFO_PARTS))
UCI_LINE = re.compile(r"id name .+|id author .+|option name .+|uciok|readyok|"
                      r"bestmove (?:%s|0000)(?: ponder %s)?" % (MOVE, MOVE))


class Failure(Exception):
    pass


class Engine(PipeEngine):
    """The engine under test on the far side of two pipes (the Windows
    program under wine, through the pipe host or on the host's pipes);
    every wait fails the case when its pattern does not come."""

    def __init__(self, path, host=None, memory_limit=None):
        # An .exe without the pipe host runs under plain wine, on the host's
        # pipes, as a Linux interface starts a Windows engine.
        self.windows = host is not None or path.endswith(".exe")
        command = ["wine", host, path] if host else ["wine", path] if self.windows else [path]

        def limit():
            if memory_limit:
                resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))

        super().__init__(command, env=dict(os.environ, WINEDEBUG="-all"), preexec_fn=limit,
                         crlf_to_lf=True)
        self.mark = 0  # where the next wait_for starts looking

    def send(self, text, raw=False):
        try:
            return super().send(text)
        except EngineEnded as gone:
            raise Failure("the engine ended before it read %r; output:\n%s" %
                          (gone.args[0], self.text()))

    def wait_for(self, regex, timeout, what):
        """Waits for the pattern in the output after the last match; gives
        the match and the time it came."""
        found = super().wait_for(regex, timeout * (3 if self.windows else 1), self.mark)
        if not found:
            raise Failure("waited %.1f s for %s; output so far:\n%s" %
                          (timeout, what, self.text()))
        self.mark = found[0].end()
        return found

    def quiet_for(self, regex, seconds, what):
        """Checks that the pattern does not show after the last match for
        that long."""
        time.sleep(seconds)
        if re.compile(regex, re.M).search(self.text(), self.mark):
            raise Failure("%s came too early; output:\n%s" % (what, self.text()))

    def finish(self, timeout=20, close=True):
        if not close:
            # The program is to end by itself, its input still open.
            try:
                status = self.proc.wait(timeout * (3 if self.windows else 1))
            except subprocess.TimeoutExpired:
                status = None
            if status is not None:
                return super().finish(timeout)
        else:
            status = super().finish(timeout * (3 if self.windows else 1))
        if status is None:
            self.kill()
            raise Failure("the engine did not end; output:\n%s" % self.text())
        return status


def check_lines(e, hash_mb):
    """Every line after the start-up text is a UCI line."""
    text = e.text()
    start = text.find("id name")
    if start < 0:
        raise Failure("no handshake; output:\n" + text)
    before = text[:start]
    if e.windows:
        if not before.endswith(PROMPT + "\n"):
            raise Failure("the start-up text does not end with the prompt: %r" % before)
    elif before != PROMPT + "\n":
        raise Failure("start-up text %r, expected the prompt and a line end" % before)
    for line in text[start:].split("\n")[:-1]:
        if not (UCI_LINE.fullmatch(line) or INFO_LINE.fullmatch(line)):
            raise Failure("not a UCI line: %r; output:\n%s" % (line, text))
    if not text.endswith("\n") and text[start:]:
        raise Failure("the output ends inside a line: %r" % text[-80:])


def start(engine, host, **kw):
    e = Engine(engine, host, **kw)
    e.send("uci\n")
    e.wait_for("^uciok\n", 20, "uciok")
    return e


def bestmove(e, timeout, moves=None, what="the best move"):
    m, when = e.wait_for(r"^bestmove (%s|0000)(?: ponder (%s))?\n" % (MOVE, MOVE), timeout, what)
    if moves is not None and m.group(1) not in moves:
        raise Failure("bestmove %s is not among %s; output:\n%s" %
                      (m.group(1), " ".join(sorted(moves)), e.text()))
    return m.group(1), m.group(2), when


def infos(e):
    return [l for l in e.text().split("\n") if l.startswith("info ") and " score " in l]


def last_score(e):
    lines = infos(e)
    if not lines:
        raise Failure("no info line with a score; output:\n" + e.text())
    return re.search(r" score (\S+ -?\d+)", lines[-1]).group(1)


def complaint(e, words, timeout=10):
    e.wait_for(r"^info string .*%s.*\n" % words, timeout, "an info string about " + words)


def within(what, start, end, low, high, windows):
    took = end - start
    if windows:
        high = high * 2 + 2
    if not low <= took <= high:
        raise Failure("%s took %.2f s, expected %.2f to %.2f s" % (what, took, low, high))


CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


@case
def handshake(e, args):
    # Any case selects the mode; the handshake may be asked again.
    e.send("isready\nuci\n")
    e.wait_for("^readyok\n", 5, "readyok")
    m, _ = e.wait_for(r"^id name (.*)\nid author .+\n((?:option .*\n)*)uciok\n", 5, "handshake")
    name = "Verdalo II 1.02 QZ" if e.windows else "Verdalo II 1.02"
    if m.group(1) != name:
        raise Failure("id name %r, expected %r" % (m.group(1), name))
    options = [o % {"hash": 24 if e.windows else 19} for o in OPTIONS]
    if m.group(2).split("\n")[:-1] != options:
        raise Failure("options:\n%s\nexpected:\n%s" % (m.group(2), "\n".join(options)))


README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_options():
    """The rows of the README's options table: (name, type, min, max,
    default, Windows default)."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    head = text.find("| Option | Type | Default | Meaning |")
    if head < 0:
        raise Failure("the README has no options table")
    rows = []
    for line in text[head:].split("\n")[2:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip("|").split("|")]
        name = cells[0].strip("`")
        m = re.fullmatch(r"(spin), (\d+) to (\d+)|(check|button)", cells[1])
        if not m:
            raise Failure("the README's type of %s: %r" % (name, cells[1]))
        kind = m.group(1) or m.group(4)
        d = re.fullmatch(r"(\S*)(?: \(Windows (\S+)\))?", cells[2])
        rows.append((name, kind, m.group(2), m.group(3), d.group(1), d.group(2) or d.group(1)))
    return rows


@case
def readme_options_table(e, args):
    # The options as the README's table gives them are those the handshake
    # announces, in its order, with their types, ranges and defaults.
    e.send("uci\n")
    m, _ = e.wait_for(r"^id name .*\nid author .+\n((?:option .*\n)*)uciok\n", 5, "handshake")
    announced = []
    for line in m.group(1).split("\n")[:-1]:
        o = re.fullmatch(r"option name (.+?) type (spin|check|button)(?: default (\S+))?"
                         r"(?: min (\d+) max (\d+))?", line)
        if not o:
            raise Failure("an option line the test cannot read: %r" % line)
        announced.append((o.group(1), o.group(2), o.group(4), o.group(5), o.group(3) or ""))
    documented = [(n, k, lo, hi, win if e.windows else lin)
                  for n, k, lo, hi, lin, win in readme_options()]
    if announced != documented:
        raise Failure("the README's options:\n%s\nthe handshake's:\n%s" %
                      ("\n".join(map(str, documented)), "\n".join(map(str, announced))))


@case
def castling_and_promotions(e, args):
    # Each later move is legal only if the earlier one was read right: the
    # rook stands on f1 after e1g1, a knight (not a queen) on e8 after e7e8n.
    e.send("position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8e7 f1e1\n"
           "position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8n a2a3 e8f6\n"
           "position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8q a2a3 e8a4\n"
           "position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8r a2a3 e8e1\n"
           "position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8b a2a3 e8h5\n"
           "position fen r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1 moves e8c8 e1g1 d8d1\n"
           "isready\n")
    e.wait_for("^readyok\n", 10, "readyok")
    if "info string" in e.text():
        raise Failure("a move was refused:\n" + e.text())
    # After e7e8n the knight cannot go to a4.
    e.send("position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8n a2a3 e8a4\n")
    complaint(e, "move 3 'e8a4' is not legal")


@case
def en_passant_and_long_game(e, args):
    # En passant as the pawn's move (the pawn on d6 can then take c7);
    # then a game of 3000 plies, knights going back and forth, is taken
    # whole.
    e.send("position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6 a6a5 d6c7\nisready\n")
    e.wait_for("^readyok\n", 10, "readyok")
    shuffle = "g1f3 g8f6 f3g1 f6g8 " * 750
    e.send("position startpos moves %s\ngo depth 3\n" % shuffle)
    bestmove(e, 30, {"g1f3"} | START_MOVES)
    if "info string" in e.text():
        raise Failure("a move was refused:\n" + e.text())


@case
def repetition_is_seen(e, args):
    # White is two rooks down, but Qe8+ Kh7 Qh5+ Kg8 repeats: the game's
    # moves already hold the position once, so the search scores the
    # checks as a draw.
    e.send("position fen 6k1/6p1/5p2/7Q/8/rr6/8/6K1 w - - 0 1 moves h5e8 g8h7 e8h5 h7g8\n"
           "go depth 6\n")
    bestmove(e, 30)
    if last_score(e) != "cp 0":
        raise Failure("the repetition draw is not seen:\n" + e.text())


@case
def go_depth(e, args):
    e.send("position startpos\ngo depth 5\n")
    bestmove(e, 30, START_MOVES)
    depths = [int(re.search(r"^info depth (\d+)", l).group(1)) for l in infos(e)]
    if sorted(set(depths)) != [1, 2, 3, 4, 5]:
        raise Failure("iterations %s, expected 1 to 5:\n%s" % (depths, e.text()))


@case
def go_nodes(e, args):
    e.send("position startpos\ngo nodes 30000\n")
    sent = time.monotonic()
    bestmove(e, 10, START_MOVES)
    nodes = [int(re.search(r" nodes (\d+)", l).group(1)) for l in infos(e)]
    # The limit is looked at every 8192 nodes of either kind.
    if nodes and max(nodes) > 30000 + 2 * 8192:
        raise Failure("searched %d nodes for a limit of 30000:\n%s" % (max(nodes), e.text()))


@case
def go_movetime(e, args):
    e.send("position startpos\n")
    sent = e.send("go movetime 800\n")
    _, _, when = bestmove(e, 10, START_MOVES)
    within("movetime 800", sent, when, 0.2, 1.3, e.windows)


@case
def go_clock(e, args):
    # 5 seconds left, 2 moves to go: at most a half of the clock.
    e.send("position startpos moves e2e4\n")
    sent = e.send("go wtime 5000 btime 5000 movestogo 2\n")
    _, _, when = bestmove(e, 10)
    within("a budget from the clock", sent, when, 0.0, 3.0, e.windows)
    sent = e.send("position startpos\ngo wtime 20000 btime 20000 winc 200 binc 200\n")
    _, _, when = bestmove(e, 10, START_MOVES)
    within("an incremental budget", sent, when, 0.0, 2.5, e.windows)


@case
def infinite_isready_stop(e, args):
    e.send("position startpos\ngo infinite\n")
    e.quiet_for("^bestmove", 1.5, "a bestmove of an infinite search")
    sent = e.send("isready\n")
    _, when = e.wait_for("^readyok\n", 5, "readyok during the search")
    within("readyok during the search", sent, when, 0, 0.5, e.windows)
    e.quiet_for("^bestmove", 0.5, "a bestmove after isready")
    sent = e.send("stop\n")
    _, _, when = bestmove(e, 5, START_MOVES)
    within("bestmove after stop", sent, when, 0, 0.5, e.windows)


@case
def infinite_ended_by_itself_waits(e, args):
    # One legal move: the search ends at its second iteration, but an
    # infinite search gives its move only after "stop".
    e.send("position fen %s\ngo infinite\n" % ONE_MOVE_FEN)
    e.quiet_for("^bestmove", 1.0, "a bestmove before stop")
    e.send("stop\n")
    bestmove(e, 5, {"h8h7"})


@case
def ponder_then_ponderhit(e, args):
    e.send("position startpos moves e2e4 e7e5\ngo ponder wtime 3000 btime 3000\n")
    e.quiet_for("^bestmove", 1.5, "a bestmove while pondering")
    sent = e.send("ponderhit\n")
    _, _, when = bestmove(e, 10, AFTER_E4_E5_MOVES)
    # The budget of 3 seconds runs from the ponderhit.
    within("bestmove after ponderhit", sent, when, 0.0, 2.0, e.windows)


@case
def ponder_then_stop(e, args):
    e.send("position startpos moves e2e4 e7e5\ngo ponder wtime 60000 btime 60000\n")
    e.quiet_for("^bestmove", 1.0, "a bestmove while pondering")
    sent = e.send("stop\n")
    _, _, when = bestmove(e, 5, AFTER_E4_E5_MOVES)
    within("bestmove after stop", sent, when, 0, 0.5, e.windows)


@case
def bestmove_with_ponder_move(e, args):
    e.send("position startpos moves e2e4\ngo depth 6\n")
    move, reply, _ = bestmove(e, 30)
    if reply is None:
        raise Failure("no ponder move:\n" + e.text())


@case
def mate_scores(e, args):
    e.send("position fen %s\ngo mate 1\n" % MATE_IN_ONE_FEN)
    bestmove(e, 30, {"a1a8"})
    if last_score(e) != "mate 1":
        raise Failure("score %s, expected mate 1:\n%s" % (last_score(e), e.text()))
    e.send("position fen %s\ngo mate 2\n" % MATE_IN_TWO_FEN)
    bestmove(e, 30)
    # Helpers may leave a longer mate in the shared table, whose bound then
    # cuts the main thread's search before it finds the shortest: with
    # threads a mate in 3 is a found mate too.
    found = {"mate 2", "mate 3"} if getattr(e, "threads", 1) > 1 else {"mate 2"}
    if last_score(e) not in found:
        raise Failure("score %s, expected mate 2:\n%s" % (last_score(e), e.text()))
    e.send("position fen %s\ngo depth 4\n" % MATED_IN_ONE_FEN)
    bestmove(e, 30)
    if last_score(e) != "mate -1":
        raise Failure("score %s, expected mate -1:\n%s" % (last_score(e), e.text()))


@case
def no_move_to_give(e, args):
    e.send("position fen %s\ngo depth 3\n" % CHECKMATED_FEN)
    bestmove(e, 10, {"0000"})
    e.send("position fen %s\ngo depth 3\n" % STALEMATE_FEN)
    bestmove(e, 10, {"0000"})
    e.send("position fen %s\ngo infinite\n" % STALEMATE_FEN)
    e.quiet_for("^bestmove", 0.5, "a bestmove before stop")
    e.send("stop\n")
    bestmove(e, 5, {"0000"})


@case
def searchmoves(e, args):
    e.send("position startpos\ngo depth 5 searchmoves a2a3 h2h3\n")
    bestmove(e, 30, {"a2a3", "h2h3"})
    for l in infos(e):
        if not re.search(r" pv (a2a3|h2h3)", l):
            raise Failure("a variation outside searchmoves: %s" % l)
    # Moves that are no legal moves are named and left out.
    e.send("position startpos\ngo depth 3 searchmoves e2e5 b1c3 zz\n")
    complaint(e, "e2e5")
    bestmove(e, 30, {"b1c3"})


@case
def options(e, args):
    e.send("setoption name Hash value 16\nsetoption name hash value 19\n"
           "setoption name Clear Hash\nsetoption name Ponder value true\n"
           "setoption name Move Overhead value 100\nsetoption name Threads value 3\n"
           "setoption name Threads value 1\nisready\n")
    e.wait_for("^readyok\n", 20, "readyok")
    if "info string" in e.text():
        raise Failure("a good option was refused:\n" + e.text())
    for line, words in [("setoption name Hash value 0", "out of range"),
                        ("setoption name Hash value 99999", "out of range"),
                        ("setoption name Hash value lots", "whole number"),
                        ("setoption name Hash", "whole number"),
                        ("setoption name Move Overhead value -5", "out of range"),
                        ("setoption name Ponder value maybe", "true or false"),
                        ("setoption name Threads value 0", "out of range"),
                        ("setoption name Threads value 257", "out of range"),
                        ("setoption name Style value Risky", "no option named 'Style'"),
                        ("setoption Hash 16", "name")]:
        e.send(line + "\n")
        complaint(e, words)
    e.send("position startpos\ngo depth 4\n")
    bestmove(e, 30, START_MOVES)


def ranked_lines(e, first):
    """The lines of the last iteration shown after output offset first,
    as (rank, score, moves), rank order."""
    lines = {}
    for l in e.text()[first:].split("\n"):
        m = re.match(r"info depth (\d+) .*multipv (\d+) score (\S+ -?\d+) .* pv (.*)$", l)
        if m:
            if m.group(2) == "1":
                lines = {}
            lines[int(m.group(2))] = (m.group(3), m.group(4).split())
    return [(rank,) + lines[rank] for rank in sorted(lines)]


@case
def multipv(e, args):
    # (MultiPV, position, go, the lines expected, the moves they may start
    # with, the best move's score when it is known)
    table = [
        (1, "startpos", "go depth 5", 0, START_MOVES, None),
        (3, "startpos", "go depth 5", 3, START_MOVES, None),
        (64, "startpos", "go depth 4", 20, START_MOVES, None),
        (3, "fen " + MATE_IN_ONE_FEN, "go depth 4", 3, None, "mate 1"),
        # go mate ends once line 1 is such a mate, whatever the other lines.
        (3, "fen " + MATE_IN_ONE_FEN, "go mate 1", 3, None, "mate 1"),
        (4, "fen " + MATE_IN_TWO_FEN, "go mate 2", 4, None, "mate 2"),
        (5, "startpos", "go depth 4 searchmoves a2a3 b2b4 e2e4", 3, {"a2a3", "b2b4", "e2e4"},
         None),
        (64, "fen " + ONE_MOVE_FEN, "go depth 4", 1, {"h8h7"}, None),
        (2, "fen " + MATED_IN_ONE_FEN, "go depth 6", 1, {"a8b8"}, "mate -1"),
        (1, "startpos", "go depth 4", 0, START_MOVES, None),
    ]
    for k, position, go, count, moves, score in table:
        what = "MultiPV %d, %s, %s" % (k, position, go)
        first = e.mark = len(e.output)
        e.send("setoption name MultiPV value %d\nucinewgame\nposition %s\n%s\n" % (k, position, go))
        best, _, _ = bestmove(e, 60, moves, "the best move of " + what)
        lines = ranked_lines(e, first)
        if count == 0:
            if "multipv" in e.text()[first:]:
                raise Failure("%s shows ranked lines:\n%s" % (what, e.text()[first:]))
            continue
        if [l[0] for l in lines] != list(range(1, count + 1)):
            raise Failure("%s: lines %s, expected 1 to %d:\n%s" %
                          (what, [l[0] for l in lines], count, e.text()[first:]))
        firsts = [l[2][0] for l in lines]
        if len(set(firsts)) != count or (moves and not set(firsts) <= set(moves)):
            raise Failure("%s: the lines start with %s" % (what, firsts))
        if best != firsts[0]:
            raise Failure("%s: bestmove %s, line 1 starts with %s" % (what, best, firsts[0]))
        if score and lines[0][1] != score:
            raise Failure("%s: line 1 scores %s, expected %s" % (what, lines[0][1], score))
    # Nothing to rank: the mate or stalemate on the board.
    e.send("setoption name MultiPV value 3\n")
    for fen, score in [(CHECKMATED_FEN, "mate 0"), (STALEMATE_FEN, "cp 0")]:
        e.send("position fen %s\ngo depth 3\n" % fen)
        e.wait_for(r"^info depth 0 score %s\n" % score, 10, "the score of " + fen)
        bestmove(e, 10, {"0000"})


def score_value(score):
    """A score of an info line ("cp 12", "mate -3") as a number that
    orders them: a mate above every centipawn score, the sooner the
    higher."""
    kind, value = score.split()
    if kind == "cp":
        return int(value)
    return 100000 - int(value) if int(value) > 0 else -100000 - int(value)


def iterations(e, first):
    """The ranked lines of each iteration shown after output offset first:
    a list of lists of (depth, rank, score, bound, first move)."""
    shown = []
    for l in e.text()[first:].split("\n"):
        m = re.match(r"info depth (\d+) .*multipv (\d+) score (\S+ -?\d+)( \w+bound)? .* pv (\S+)",
                     l)
        if m:
            if m.group(2) == "1":
                shown.append([])
            shown[-1].append((int(m.group(1)), int(m.group(2)), m.group(3), m.group(4),
                              m.group(5)))
    return shown


# Positions whose lines came out of rank order at depth 6 when the table
# held the last search's entries.
RANKED_FENS = [
    "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6",
    "rn1qkbnr/pp3ppp/2p1p3/3pPb2/3P4/5N2/PPP2PPP/RNBQKB1R w KQkq - 0 5",
    "rnbqk2r/ppp1ppbp/3p1np1/8/3PPP2/2N5/PPP3PP/R1BQKBNR w KQkq - 1 5",
    "rnbqk2r/ppp1bppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq - 4 5",
    "rnbqkb1r/pp2pppp/2p2n2/8/2pP4/2N2N2/PP2PPPP/R1BQKB1R w KQkq - 0 5",
]


def check_rank_order(what, shown, lines, whole):
    """Each iteration's lines come in rank order of their scores; a line
    that the iteration did not search again keeps the depth it was found
    at, and comes after the lines it did (whole: none such)."""
    for block in shown:
        ranks = [l[1] for l in block]
        if ranks != list(range(1, lines + 1)):
            raise Failure("%s: ranks %s in one iteration" % (what, ranks))
        depth = block[0][0]
        fresh = [l for l in block if l[0] == depth and not l[3]]
        if block[:len(fresh)] != fresh or (whole and len(fresh) != lines):
            raise Failure("%s: lines of another depth or with a bound among %s" % (what, block))
        scores = [score_value(l[2]) for l in fresh]
        if scores != sorted(scores, reverse=True):
            raise Failure("%s: depth %d ranks the scores %s" %
                          (what, depth, [l[2] for l in fresh]))


@case
def multipv_lines_in_rank_order(e, args):
    # Each position searched twice, the second time on the table the first
    # left (its entries from another tree steer the later lines' searches),
    # and then once more cut short by a stop.
    e.send("setoption name MultiPV value 4\n")
    for fen in RANKED_FENS:
        for search in ["first", "again on the warm table"]:
            first = e.mark = len(e.output)
            e.send("position fen %s\ngo depth 6\n" % fen)
            best, _, _ = bestmove(e, 60)
            shown = iterations(e, first)
            what = "%s, searched %s" % (fen, search)
            check_rank_order(what, shown, 4, True)
            if len(shown) != 6 or best != shown[-1][0][4]:
                raise Failure("%s: %d iterations, bestmove %s" % (what, len(shown), best))
        first = e.mark = len(e.output)
        e.send("position fen %s\ngo infinite\n" % fen)
        e.wait_for(r"^info depth 7 seldepth \d+ multipv 4 ", 60, "four lines at depth 7")
        e.send("stop\n")
        bestmove(e, 10)
        check_rank_order("%s, cut short" % fen, iterations(e, first), 4, False)


@case
def multipv_infinite_then_stop(e, args):
    first = e.mark = len(e.output)
    e.send("setoption name MultiPV value 4\nposition startpos\ngo infinite\n")
    e.wait_for(r"^info depth 6 seldepth \d+ multipv 4 ", 60, "four lines at depth 6")
    e.send("stop\n")
    best, _, _ = bestmove(e, 10, START_MOVES)
    lines = ranked_lines(e, first)
    if best != lines[0][2][0] or len(lines) != 4:
        raise Failure("bestmove %s, the last lines %s" % (best, lines))


@case
def movetime_is_searched_whole(e, args):
    # "movetime T" searches T less the overhead, not a share of it.
    e.send("setoption name Move Overhead value 10\nposition startpos\n")
    for ms in [200, 500, 1000]:
        e.send("isready\n")
        e.wait_for("^readyok\n", 10, "readyok")
        sent = e.send("go movetime %d\n" % ms)
        _, _, when = bestmove(e, 10, START_MOVES)
        within("movetime %d" % ms, sent, when, 0.9 * ms / 1000, 1.1 * ms / 1000 + 0.1, e.windows)


@case
def most_of_the_clock_a_move_takes(e, args):
    # An increment larger than the clock: the move takes no more than 80
    # per cent of the clock less the overhead, 750 ms of 1 s.
    e.send("position startpos\n")
    sent = e.send("go wtime 1000 btime 1000 winc 5000 binc 5000\n")
    _, _, when = bestmove(e, 10, START_MOVES)
    within("a move on a 1 s clock", sent, when, 0, 0.75 + 0.1, e.windows)


@case
def hash_refused_without_memory(e, args):
    # Under a 1 GB address-space limit 8 GB cannot be had: the old tables
    # stay and the engine plays on.
    e.send("setoption name Hash value 8192\n")
    complaint(e, "no memory")
    e.send("position startpos\ngo depth 5\n")
    bestmove(e, 30, START_MOVES)


def hashfull_after(e, go):
    first = e.mark = len(e.output)
    e.send("ucinewgame\nposition startpos\n%s\n" % go)
    bestmove(e, 120, START_MOVES)
    lines = [l for l in e.text()[first:].split("\n") if l.startswith("info depth ")]
    return int(re.search(r" hashfull (\d+)", lines[-1]).group(1))


@case
def hash_sizes(e, args):
    # Every size works, from the least to far above the usual one, and a
    # larger table really takes more entries: the same search fills less
    # of it.
    filled = {}
    for mb in [1, 2, 16, 18, 19, 20, 24, 64, 1024]:
        e.send("setoption name Hash value %d\nisready\n" % mb)
        e.wait_for("^readyok\n", 60, "readyok after Hash %d" % mb)
        filled[mb] = hashfull_after(e, "go depth 8")
    if "info string" in e.text():
        raise Failure("a size was refused:\n" + e.text())
    if not filled[1] > filled[16] > filled[1024]:
        raise Failure("hashfull by size %s, expected it to fall as the table grows" % filled)
    # The largest size fits this machine or is refused with the tables kept.
    e.send("setoption name Hash value 32768\nisready\n")
    e.wait_for("^readyok\n", 300, "readyok after Hash 32768")
    hashfull_after(e, "go depth 6")


@case
def every_option_value(e, args):
    # Each option at its least, usual and largest value and a few between,
    # each followed by searches that use it; a size the machine cannot
    # hold may only be refused, with the tables kept.
    usual_hash = 24 if e.windows else 19
    settings = [("Hash", v) for v in [1, 2, 7, usual_hash, 100, 32768, usual_hash]]
    settings += [("Move Overhead", v) for v in [0, 1, 50, 777, 5000, 50]]
    settings += [("Ponder", v) for v in ["true", "false"]]
    settings += [("Threads", v) for v in [1, 2, 7, 256, 1]]
    settings += [("MultiPV", v) for v in [1, 2, 64, 256, 1]]
    settings += [("UCI_LimitStrength", "true")]
    settings += [("UCI_Elo", v) for v in [800, 1000, 1350, 1700, 1900, TOP_ELO - 1, TOP_ELO]]
    settings += [("Seed", v) for v in [0, 1, 2147483647]] + [("UCI_LimitStrength", "false")]
    settings += [("Clear Hash", None)]
    for name, value in settings:
        first = e.mark = len(e.output)
        line = "setoption name %s" % name + ("" if value is None else " value %s" % value)
        e.send(line + "\nisready\n")
        e.wait_for("^readyok\n", 300, "readyok after " + line)
        said = [l for l in e.text()[first:].split("\n") if l.startswith("info string")]
        if said and not (value == 32768 and all("no memory" in l for l in said)):
            raise Failure("%s was refused: %s" % (line, said))
        for go in ["go depth 4", "go wtime 3000 btime 3000 winc 100 binc 100", "go movetime 100"]:
            e.send("ucinewgame\nposition startpos moves e2e4\n%s\n" % go)
            bestmove(e, 30, AFTER_E4_MOVES, "the best move after " + line + ", " + go)


@case
def hash_back_to_the_default_is_the_bench(e, args):
    # Back at the usual size the tables are the usual ones again: the
    # search visits the bench's nodes.
    e.send("setoption name Hash value 64\nsetoption name Hash value %d\n" %
           (24 if e.windows else 19))
    depth_nodes_match_the_bench(e, args)


def with_threads(threads, search):
    """A case of the one-thread search run again with helper threads:
    the same answers, the same stops."""
    def run(e, args):
        e.threads = threads
        e.send("setoption name Threads value %d\nisready\n" % threads)
        e.wait_for("^readyok\n", 60, "readyok after Threads %d" % threads)
        complaint_free(e, "Threads %d" % threads)
        return search(e, args)
    return run


def complaint_free(e, what):
    said = [l for l in e.text().split("\n") if l.startswith("info string")]
    if said:
        raise Failure("%s was refused: %s" % (what, said))


for _name in ["go_depth", "go_movetime", "go_clock", "infinite_isready_stop",
              "infinite_ended_by_itself_waits", "ponder_then_ponderhit", "ponder_then_stop",
              "mate_scores", "no_move_to_give", "searchmoves", "multipv",
              "multipv_infinite_then_stop", "multipv_lines_in_rank_order"]:
    CASES["threads_" + _name] = with_threads(4, CASES[_name])


@case
def threads_go_nodes(e, args):
    # Every thread's nodes count: the helpers tell theirs every 1024
    # nodes, the main thread looks at the sum every 8192 of its own.
    e.send("setoption name Threads value 4\nposition startpos\ngo nodes 200000\n")
    bestmove(e, 30, START_MOVES)
    nodes = [int(re.search(r" nodes (\d+)", l).group(1)) for l in infos(e)]
    if not nodes or max(nodes) > 200000 + 4 * 2 * 8192:
        raise Failure("searched %s nodes for a limit of 200000:\n%s" % (nodes, e.text()))


@case
def threads_hash_waits_for_the_search(e, args):
    # The tables are the threads' shared ones: a new size or a clearing
    # that comes during a search waits for its end.
    e.send("setoption name Threads value 4\nposition startpos\ngo infinite\n")
    e.quiet_for("^bestmove", 0.5, "a bestmove of an infinite search")
    e.send("setoption name Hash value 64\nsetoption name Clear Hash\nisready\n")
    e.wait_for("^readyok\n", 10, "readyok during the search")
    e.quiet_for("^bestmove", 0.5, "a bestmove before stop")
    e.send("stop\n")
    bestmove(e, 10, START_MOVES)
    e.send("isready\n")
    e.wait_for("^readyok\n", 10, "readyok after the search")
    complaint_free(e, "Hash 64 during the search")
    e.send("debug on\n")
    e.wait_for(r"^info string .* 64 MB of tables .* 4 threads\n", 10,
               "the new size and the thread count after the search")


@case
def threads_most_and_stop_at_once(e, args):
    # The largest count: searches end, stop and isready are answered as
    # soon as the system lets the main thread run among 255 helpers, a
    # quit during the search ends the program.
    e.send("setoption name Threads value 256\nisready\n")
    e.wait_for("^readyok\n", 120, "readyok after Threads 256")
    complaint_free(e, "Threads 256")
    e.send("position startpos moves e2e4\ngo depth 6\n")
    bestmove(e, 60, AFTER_E4_MOVES)
    e.send("position startpos\ngo infinite\n")
    e.quiet_for("^bestmove", 1.0, "a bestmove of an infinite search")
    sent = e.send("isready\n")
    _, when = e.wait_for("^readyok\n", 10, "readyok during the search")
    within("readyok during the search", sent, when, 0, 3.0, e.windows)
    sent = e.send("stop\n")
    _, _, when = bestmove(e, 10, START_MOVES)
    within("bestmove after stop", sent, when, 0, 3.0, e.windows)
    e.send("go infinite\n")
    e.quiet_for("^bestmove", 0.5, "a bestmove of an infinite search")
    e.send("quit\n")
    status = e.finish(10, close=False)
    if status != 0:
        raise Failure("exit status %s after a quit during the search" % status)
    return True


@case
def threads_most_keep_the_clock(e, args):
    # More threads than most machines have cores: timed searches still
    # answer, the thread count goes up and down between searches, and one
    # thread searches on as before. How soon they answer is measured by
    # tools/overrun.py --uci --threads, not here.
    for threads in (128, 256, 1):
        e.send("setoption name Threads value %d\nisready\n" % threads)
        e.wait_for("^readyok\n", 120, "readyok after Threads %d" % threads)
        complaint_free(e, "Threads %d" % threads)
        e.send("position startpos moves e2e4\ngo movetime 300\n")
        bestmove(e, 30, AFTER_E4_MOVES, "the move of go movetime 300, %d threads" % threads)
        e.send("position startpos\ngo wtime 2000 btime 2000\n")
        bestmove(e, 30, START_MOVES, "the move of a clock search, %d threads" % threads)
    e.send("position startpos moves e2e4\ngo depth 5\n")
    bestmove(e, 30, AFTER_E4_MOVES, "the move of go depth 5 after 256 threads")


@case
def bad_positions(e, args):
    # A FEN that cannot be played leaves the position as it was: the one
    # with a single legal move.
    for fen in ["8/8/8/8/8/8/8/8 w - - 0 1",                       # no king
                "4k3/8/8/8/8/8/8/4KK2 w - - 0 1",                  # two white kings
                "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                 # black in check, white to move
                "garbage", "", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/P7 w",
                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   # no side
                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1",   # no right
                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1"]:  # no square
        e.send("position fen %s\ngo depth 2\n" % ONE_MOVE_FEN)
        bestmove(e, 10, {"h8h7"})
        e.send("position fen %s\n" % fen)
        complaint(e, "illegal FEN")
        e.send("go depth 2\n")
        bestmove(e, 10, {"h8h7"})
    e.send("position\n")
    complaint(e, "startpos or fen expected")
    e.send("position startpos e2e4\n")
    complaint(e, "'moves' expected")


@case
def bad_moves(e, args):
    # The position stands after the last move that could be played.
    for moves, number, why in [("e2e4 e7e5 e1e3 g8f6", 3, "is not legal"),
                               ("e2e4 e7e5 e2 g8f6", 3, "is no move"),
                               ("e2e4 e7e5 e2e4e5", 3, "is no move"),
                               ("e2e4 e7e5 z9z9", 3, "is no move"),
                               ("e2e4 e7e5 0000", 3, "is no move"),
                               ("e2e4 e7e5 e7e5", 3, "is not legal"),
                               ("e2e4 e7e5 g1f3q", 3, "is not legal")]:
        e.send("position startpos moves %s\n" % moves)
        complaint(e, "move %d .* %s" % (number, why))
        e.send("go depth 1\n")
        bestmove(e, 10, AFTER_E4_E5_MOVES)


@case
def bad_go_numbers(e, args):
    e.send("position startpos\n")
    for go, words in [("go depth -5 movetime 300", "out of range"),
                      ("go depth abc movetime 300", "needs a number"),
                      ("go nodes 0 movetime 300", "out of range"),
                      ("go mate depth 2", "needs a number"),
                      ("go movestogo 0 wtime 1000 btime 1000", "out of range"),
                      ("go frobnicate depth 2", "unknown word")]:
        e.send(go + "\n")
        complaint(e, words)
        bestmove(e, 30, START_MOVES)
    # A go with no limit left searches as a game move without a clock
    # would, and says so.
    for go in ["go depth 0", "go depth -3", "go nodes -1", "go mate -1", "go wtime abc"]:
        e.send(go + "\n")
        complaint(e, "no limit left, searching 40000 ms")
        e.send("stop\n")
        bestmove(e, 10, START_MOVES)
    # An empty or negative clock still gives a legal move, quickly; absurd
    # figures are held to what the engine can do.
    e.mark = len(e.output)
    for go in ["go wtime -100 btime 5000", "go wtime 0 btime 0", "go movetime -1",
               "go depth 99999999999999999999999 movetime 300",
               "go wtime 99999999999999999 btime 99999999999999999 movetime 300"]:
        sent = e.send(go + "\n")
        _, _, when = bestmove(e, 10, START_MOVES)
        within(go, sent, when, 0, 1.5, e.windows)


def fen_shown(e):
    """The FEN that "d" shows for the position now."""
    first = e.mark = len(e.output)
    e.send("d\nisready\n")
    e.wait_for("^readyok\n", 10, "readyok after d")
    return said_since(e, first)[-1]


def searches_until_stop(e):
    e.quiet_for("^bestmove", 1.0, "a bestmove before stop")
    e.send("stop\n")
    bestmove(e, 10, START_MOVES)


def moves_at_once(e):
    _, _, when = bestmove(e, 10, START_MOVES)
    within("a search of 0 ms", e.sent_at, when, 0, 1.0, e.windows)


def fen_is(fen):
    def check(e):
        if fen_shown(e) != "Fen: " + fen:
            raise Failure("the position is %r, expected %s" % (fen_shown(e), fen))
    return check


def thread_count_is(threads):
    def check(e):
        e.send("debug on\n")
        words = "1 thread" if threads == 1 else "%d threads" % threads
        e.wait_for(r"^info string .* %s\n" % words, 10, words)
    return check


def tables_are_empty(e, args):
    # Empty tables give the next search the bench's nodes.
    expected = int(re.search(r"position  1: .* nodes +(\d+)", bench_tool(e, args, 6)).group(1))
    got = depth_6_nodes(e, BENCH_FEN)
    if got != expected:
        raise Failure("after the clearing go depth 6 searched %d nodes, the bench %d" %
                      (got, expected))


@case
def odd_input_is_said(e, args):
    # Input the engine takes otherwise than written: each gets an info
    # string that says how it was taken, and it is taken so. (lines, what
    # is said, the check of how it was taken)
    e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
    board = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"
    table = [
        ("position startpos\ngo movetime -5", ["go: movetime '-5' is below 0, taken as 0"],
         moves_at_once),
        ("position startpos\ngo winc -20 movetime -1",
         ["go: winc '-20' is below 0, taken as 0", "go: movetime '-1' is below 0, taken as 0"],
         moves_at_once),
        ("position startpos\ngo nodes 100000000000000000000000",
         ["go: nodes '100000000000000000000000' is beyond 1000000000000000, "
          "taken as 1000000000000000"], searches_until_stop),
        ("position startpos\ngo depth 9223372036854775807",
         ["go: depth '9223372036854775807' is above 64, taken as 64"], searches_until_stop),
        ("position startpos\ngo depth 65", ["go: depth '65' is above 64, taken as 64"],
         searches_until_stop),
        ("position startpos\ngo depth +3", ["go: depth '+3' taken as 3"],
         lambda e: bestmove(e, 30, START_MOVES)),
        ("position fen %s w KQkq - 0 1 extra words moves e2e4" % board,
         ["position: 'extra words' after the FEN's six fields is ignored"], fen_is(e4)),
        ("position fen %s w KQkq - -1 0" % board,
         ["position: half-move clock '-1' is no count of plies, taken as 0",
          "position: full-move number '0' is below 1 or no number, taken as 1"],
         fen_is(board + " w KQkq - 0 1")),
        ("position fen %s b KQkq - x 00 moves e7e5" % board,
         ["position: half-move clock 'x' is no count of plies, taken as 0",
          "position: full-move number '00' is below 1 or no number, taken as 1"],
         fen_is("rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2")),
        ("position fen %s w KQkq - 0 1" % board, [], fen_is(board + " w KQkq - 0 1")),
        ("setoption name Threads value +4", ["option Threads value '+4' taken as 4"],
         thread_count_is(4)),
        ("setoption name Threads value 1", [], thread_count_is(1)),
        ("setoption name Clear Hash value 5",
         ["option Clear Hash takes no value, '5' ignored; the tables are cleared"],
         lambda e: None),
    ]
    for lines, said, check in table:
        first = e.mark = len(e.output)
        e.sent_at = e.send(lines + "\n")
        for text in said:
            e.wait_for(r"^info string %s\n" % re.escape(text), 10, "the info string %r" % text)
        e.mark = first
        check(e)
        e.send("isready\n")
        e.wait_for("^readyok\n", 10, "readyok after " + lines)
        # Beside what was to be said, only the answers of the checks.
        told = [t for t in said_since(e, first)
                if not re.match(r"Fen: |Verdalo II |[1-8 ]  ", t)]
        if told != said:
            raise Failure("after %r the engine said %s, expected %s" % (lines, told, said))
    # The button pressed with a value still clears: in a fresh program,
    # whose searches are then those of the bench.
    other = start(args.engine, args.host)
    try:
        other.send("position startpos\ngo depth 5\n")
        bestmove(other, 30, START_MOVES)
        other.send("setoption name Clear Hash value 5\n")
        complaint(other, "the tables are cleared")
        tables_are_empty(other, args)
        other.send("quit\n")
        other.finish()
    finally:
        if other.proc.poll() is None:
            other.proc.kill()


@case
def bad_bytes_and_long_lines(e, args):
    e.send(b"\x00\xff\xfe binary \x01\x02\n\xc3\xa9t\xc3\xa9\nisready\n", raw=True)
    e.wait_for("^readyok\n", 10, "readyok after binary bytes")
    e.send("x" * (3 << 20) + " isready\nisready\n")
    complaint(e, "longer than")
    e.wait_for("^readyok\n", 10, "readyok after an overlong line")
    e.send("position startpos moves e2e4\nfoo bar\nisready\n")
    complaint(e, "unknown command 'foo'")
    e.wait_for("^readyok\n", 10, "readyok")


@case
def end_of_input_exits_0(e, args):
    e.send("position startpos\n")
    status = e.finish()
    if status != 0:
        raise Failure("exit status %s at the end of the input, expected 0" % status)
    return True


@case
def end_of_input_during_a_search(e, args):
    e.send("position startpos\ngo infinite\n")
    time.sleep(0.5)
    status = e.finish()
    if status != 0:
        raise Failure("exit status %s, expected 0" % status)
    return True


@case
def quit_during_a_search(e, args):
    e.send("position startpos\ngo infinite\n")
    time.sleep(0.5)
    sent = e.send("quit\n")
    status = e.finish(5, close=False)
    within("the end after quit", sent, time.monotonic(), 0, 1.0, e.windows)
    if status != 0:
        raise Failure("exit status %s after quit, expected 0" % status)
    if "bestmove" in e.text():
        raise Failure("quit gave a bestmove:\n" + e.text())
    return True


@case
def new_command_ends_a_search(e, args):
    # An interface that goes on without "stop" ends the infinite search;
    # its new search then runs.
    e.send("position startpos\ngo infinite\n")
    time.sleep(0.5)
    e.send("position startpos moves e2e4 e7e5\ngo depth 3\n")
    bestmove(e, 5, START_MOVES)
    bestmove(e, 30, AFTER_E4_E5_MOVES)


@case
def depth_nodes_match_the_bench(e, args):
    # The bench searches its first position to depth 6 after a new game;
    # the same search under UCI visits the same nodes.
    if not args.bench:
        raise Failure("--bench is needed")
    command = ["wine", args.bench, "6"] if e.windows else [args.bench, "6"]
    out = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                         timeout=600, env=dict(os.environ, WINEDEBUG="-all")).stdout
    expected = int(re.search(r"position  1: .* nodes +(\d+)", out).group(1))
    e.send("ucinewgame\nposition fen %s\ngo depth 6\n" % BENCH_FEN)
    bestmove(e, 120)
    got = int(re.search(r" nodes (\d+)", [l for l in infos(e) if l.startswith("info depth 6 ")][-1])
              .group(1))
    if got != expected:
        raise Failure("go depth 6 searched %d nodes, the bench %d" % (got, expected))


@case
def new_game_searches_as_a_fresh_program(e, args):
    # What a deeper search left behind (its variation, the tables) is gone
    # after ucinewgame: the bench's first search visits the bench's nodes.
    e.send("position startpos\ngo depth 9\n")
    bestmove(e, 120)
    depth_nodes_match_the_bench(e, args)


def bench_tool(e, args, depth):
    """The output of the build's verdalo-bench at that depth."""
    if not args.bench:
        raise Failure("--bench is needed")
    command = ["wine", args.bench, str(depth)] if e.windows else [args.bench, str(depth)]
    return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=600, env=dict(os.environ, WINEDEBUG="-all")).stdout


def said_since(e, first):
    """The texts of the info strings after that point of the output."""
    return [l[len("info string "):] for l in e.text()[first:].split("\n")
            if l.startswith("info string ")]


def depth_6_nodes(e, fen):
    e.send("position fen %s\ngo depth 6\n" % fen)
    bestmove(e, 120)
    return int(re.search(r" nodes (\d+)", [l for l in infos(e) if l.startswith("info depth 6 ")][-1])
               .group(1))


@case
def debug_on_describes_the_build(e, args):
    # Nothing is said unasked: not after the handshake, not after options.
    e.send("isready\nsetoption name Hash value 4\ndebug off\ndebug\nisready\n")
    e.wait_for("^readyok\n(?:.*\n)*readyok\n", 20, "two readyok")
    if "info string" in e.text():
        raise Failure("an info string unasked:\n" + e.text())
    rules = "Windows" if e.windows else "Linux"
    usual_hash = 24 if e.windows else 19
    for setting, mb in [("", 4), ("setoption name Hash value %d\n" % usual_hash, usual_hash)]:
        first = e.mark = len(e.output)
        e.send(setting + "debug on\nisready\n")
        e.wait_for("^readyok\n", 20, "readyok after debug on")
        said = said_since(e, first)
        pattern = (r"Verdalo II 1\.02(?: QZ)?: %s rules, %d MB of tables \(transposition table "
                   r"[1-9][0-9]* entries, evaluation cache [1-9][0-9]* entries\), 1 thread" %
                   (rules, mb))
        if len(said) != 1 or not re.fullmatch(pattern, said[0]):
            raise Failure("debug on said %r, expected one line like %r" % (said, pattern))
    first = e.mark = len(e.output)
    e.send("debug off\nposition startpos\ngo depth 3\n")
    bestmove(e, 30, START_MOVES)
    if said_since(e, first):
        raise Failure("debug off still speaks:\n" + e.text()[first:])


# Positions, the FEN that "d" gives for them and one row of its board.
D_CASES = [
    ("startpos", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "8  r n b q k b n r"),
    ("startpos moves e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
     "4  . . . . P . . ."),
    ("startpos moves g1f3 g8f6 f3g1 f6g8 e2e4",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", "2  P P P P . P P P"),
    ("fen r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 20 moves e8c8 e1e2",
     "2kr3r/8/8/8/8/8/4K3/R6R b - - 2 21", "2  . . . . K . . ."),
    ("fen %s" % MATE_IN_ONE_FEN, MATE_IN_ONE_FEN, "1  R . . . . . K ."),
    ("fen 7k/8/5K2/8/8/8/8/6R1 b - -", "7k/8/5K2/8/8/8/8/6R1 b - - 0 1", "8  . . . . . . . k"),
]


@case
def d_shows_the_board_and_fen(e, args):
    for position, fen, row in D_CASES:
        first = e.mark = len(e.output)
        e.send("position %s\nd\nisready\n" % position)
        e.wait_for("^readyok\n", 10, "readyok after d")
        said = said_since(e, first)
        if len(said) != 10 or said[-1] != "Fen: " + fen or row not in said[:8] or \
                said[8] != "   a b c d e f g h" or \
                [l[0] for l in said[:8]] != list("87654321"):
            raise Failure("position %s: d said\n%s\nexpected the FEN %s and the row %r" %
                          (position, "\n".join(said), fen, row))
        # The FEN is one the engine takes back for the same position.
        e.send("position fen %s\nd\nisready\n" % fen)
        e.wait_for("^readyok\n", 10, "readyok after d")
        again = said_since(e, first)[10:]
        if again[:9] != said[:9]:
            raise Failure("the FEN %s sets up another board:\n%s" % (fen, "\n".join(again)))


@case
def d_and_eval_leave_the_search_alone(e, args):
    # As the first search of the session, with d and eval before it, the
    # bench's first position to depth 6 visits the bench's nodes.
    out = bench_tool(e, args, 6)
    expected = int(re.search(r"position  1: .* nodes +(\d+)", out).group(1))
    e.send("position fen %s\nd\neval\neval\nd\n" % BENCH_FEN)
    got = depth_6_nodes(e, BENCH_FEN)
    if got != expected:
        raise Failure("after d and eval go depth 6 searched %d nodes, the bench %d" %
                      (got, expected))


# Games from the start position whose console EVAL figure the UCI eval
# must repeat.
EVAL_GAMES = ["", "e2e4", "e2e4 e7e5 g1f3", "d2d4 d7d5 c2c4 d5c4 e2e4 b7b5",
              "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d2d4 c7c6 g1f3 g8f6 f1c4"]


@case
def eval_repeats_the_console_figure(e, args):
    console = Engine(args.engine, args.host)
    script = "dos\n"
    for game in EVAL_GAMES:
        script += "new\n" + "".join(m + "\n" for m in game.split()) + "eval\n"
    console.send(script + "quit\n")
    console.finish(60, close=False)
    figures = [int(f) for f in re.findall(r"Evaluacion: (-?\d+)", console.text())]
    if len(figures) != len(EVAL_GAMES):
        raise Failure("the console gave %d figures:\n%s" % (len(figures), console.text()))
    for game, figure in zip(EVAL_GAMES, figures):
        first = e.mark = len(e.output)
        e.send("position startpos%s\neval\nisready\n" % (" moves " + game if game else ""))
        e.wait_for("^readyok\n", 10, "readyok after eval")
        said = said_since(e, first)
        to_move = "White" if len(game.split()) % 2 == 0 else "Black"
        wanted = "Evaluation: %d cp for the side to move (%s)" % (figure, to_move)
        if said != [wanted]:
            raise Failure("after %r eval said %r, the console %r" % (game, said, wanted))


@case
def bench_command(e, args):
    # The bench within the session: its lines are info strings, its total
    # is verdalo-bench's, lines sent meanwhile wait, and afterwards the
    # interface's position is back and the searches are as in a new session.
    tool = bench_tool(e, args, 5)
    total = int(re.search(r"Total nodes: (\d+)", tool).group(1))
    lines = re.findall(r"^position +\d+: .*$", tool, re.M)
    fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
    e.send("position startpos moves e2e4\ngo depth 4\n")
    bestmove(e, 30, AFTER_E4_MOVES)
    first = e.mark = len(e.output)
    e.send("bench 5\nisready\nd\n")
    e.wait_for("^readyok\n", 120, "readyok after the bench")
    e.wait_for("^info string Fen: .*\n", 10, "the FEN after the bench")
    said = said_since(e, first)
    summary = ["===========================", "Total time \\(ms\\) : \\d+",
               "Nodes searched  : %d" % total, "Nodes/second    : \\d+"]
    if said[:13] != lines or len(said) < 17 or \
            not all(re.fullmatch(p, l) for p, l in zip(summary, said[13:17])):
        raise Failure("bench 5 said\n%s\nexpected verdalo-bench's lines and total %d" %
                      ("\n".join(said), total))
    if said[-1] != "Fen: " + fen:
        raise Failure("after the bench the position is %r, expected %s" % (said[-1], fen))
    if "readyok" not in e.text()[e.text().find("Nodes/second", first):]:
        raise Failure("readyok came before the end of the bench:\n" + e.text()[first:])
    # The next search is a fresh session's: the bench's first position to
    # depth 6 visits the nodes verdalo-bench counts for it.
    expected = int(re.search(r"position  1: .* nodes +(\d+)", bench_tool(e, args, 6)).group(1))
    got = depth_6_nodes(e, BENCH_FEN)
    if got != expected:
        raise Failure("after the bench go depth 6 searched %d nodes, the bench %d" %
                      (got, expected))
    for line in ["bench x", "bench 0", "bench 65", "bench 3 4"]:
        e.send(line + "\n")
        complaint(e, "bench: a depth from 1 to")
    e.send("isready\n")
    e.wait_for("^readyok\n", 10, "readyok")


# Positions where a careless move loses the queen and a safe one exists:
# the queen attacked by a pawn, by a knight, and a queen free to wander
# onto a guarded square.
QUEEN_FENS = [
    "rnb1kbnr/pppp1ppp/8/4p3/3q4/2P5/PP1PPPPP/RNBQKBNR b KQkq - 0 3",
    "r1bqkbnr/pppp1ppp/2n5/4p3/3QP3/8/PPP2PPP/RNB1KBNR w KQkq - 1 4",
    "rnbqkbnr/ppp1pppp/3p4/8/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
]


def full_strength_score(e, position):
    """The score for the side to move of a full-strength depth-6 search
    of POSITION (a "position" command), in centipawns."""
    e.send("setoption name UCI_LimitStrength value false\nucinewgame\n%s\ngo depth 6\n" % position)
    bestmove(e, 60)
    score = last_score(e)
    kind, value = score.split()
    return int(value) if kind == "cp" else (30000 if int(value) > 0 else -30000)


@case
def strength_options(e, args):
    # (setoption line, the complaint, or None when it is taken), each
    # followed by a search that plays a move.
    table = [
        ("setoption name UCI_LimitStrength value true", None),
        ("setoption name UCI_Elo value 800", None),
        ("setoption name UCI_Elo value %d" % TOP_ELO, None),
        ("setoption name UCI_Elo value 1900", None),
        ("setoption name uci_elo value 1500", None),
        ("setoption name UCI_LimitStrength value false", None),
        ("setoption name UCI_LimitStrength value TRUE", None),
        ("setoption name Seed value 0", None),
        ("setoption name Seed value 2147483647", None),
        ("setoption name Seed value 12345", None),
        ("setoption name UCI_Elo value 799", "out of range"),
        ("setoption name UCI_Elo value %d" % (TOP_ELO + 1), "out of range"),
        ("setoption name UCI_Elo value strong", "whole number"),
        ("setoption name UCI_Elo", "whole number"),
        ("setoption name UCI_LimitStrength value yes", "true or false"),
        ("setoption name UCI_LimitStrength", "true or false"),
        ("setoption name Seed value -1", "out of range"),
        ("setoption name Seed value 2147483648", "out of range"),
    ]
    for line, words in table:
        first = e.mark = len(e.output)
        e.send(line + "\n")
        if words:
            complaint(e, words)
        e.send("isready\n")
        e.wait_for("^readyok\n", 20, "readyok after " + line)
        said = [l for l in e.text()[first:].split("\n") if l.startswith("info string")]
        if not words and said:
            raise Failure("%s was refused: %s" % (line, said))
        e.send("ucinewgame\nposition startpos moves e2e4\ngo wtime 5000 btime 5000\n")
        bestmove(e, 30, AFTER_E4_MOVES, "the best move after " + line)
    # The refusals left the last good values: level 1500 on, seed 12345.
    first = e.mark = len(e.output)
    e.send("ucinewgame\nposition startpos\ngo depth 20\n")
    bestmove(e, 30, START_MOVES)
    depths = [int(d) for d in re.findall(r"^info depth (\d+) ", e.text()[first:], re.M)]
    if not depths or max(depths) >= 20:
        raise Failure("level 1500 searched depths %s" % depths)
    # The levels between the strongest limited step and the top are
    # limited too: their node limit ends the search.
    for level in [1900, TOP_ELO - 1]:
        first = e.mark = len(e.output)
        e.send("setoption name UCI_Elo value %d\nucinewgame\nposition startpos\ngo depth 20\n" %
               level)
        bestmove(e, 120, START_MOVES)
        depths = [int(d) for d in re.findall(r"^info depth (\d+) ", e.text()[first:], re.M)]
        if not depths or max(depths) >= 20:
            raise Failure("level %d searched depths %s" % (level, depths))


@case
def full_strength_is_the_bench(e, args):
    # With the limit off, at any level, and on at the top level, the
    # search is the ordinary one, node for node. Each setting gets an
    # engine of its own: the bench's count is that of a fresh program.
    for line in ["setoption name UCI_Elo value 800",
                 "setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value %d" %
                 TOP_ELO,
                 "setoption name Seed value 99\nsetoption name UCI_LimitStrength value false"]:
        other = start(args.engine, args.host)
        try:
            other.send(line + "\n")
            depth_nodes_match_the_bench(other, args)
            other.send("quit\n")
            other.finish()
            check_lines(other, None)
        except Failure as f:
            if other.proc.poll() is None:
                other.proc.kill()
            raise Failure("after %r: %s" % (line, f))


@case
def weak_level_keeps_its_queen(e, args):
    # The weakest level, under several seeds, in positions where a careless
    # move drops the queen: a full-strength search after its move finds it
    # no more than a few pawns worse off than before.
    for fen in QUEEN_FENS:
        position = "position fen " + fen
        before = full_strength_score(e, position)
        for seed in range(1, 11):
            e.send("setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\n"
                   "setoption name Seed value %d\nucinewgame\n%s\n"
                   "go wtime 60000 btime 60000 winc 600 binc 600\n" % (seed, position))
            move, _, _ = bestmove(e, 30)
            after = -full_strength_score(e, position + " moves " + move)
            if before - after >= 500:
                raise Failure("level 800, seed %d, %s: %s drops the score from %d to %d" %
                              (seed, fen, move, before, after))


@case
def level_shows_its_line_last(e, args):
    # Whatever line a level plays, its line is the last info line, so that
    # bestmove and its ponder move follow it; with several lines asked for
    # it comes under its rank. (MultiPV, the level, positions)
    e.send("setoption name UCI_LimitStrength value true\n")
    for lines, level in [(1, 800), (3, 800), (10, 800), (256, 800), (2, 1200), (4, 1500)]:
        for position in ["startpos", "startpos moves e2e4", "fen " + QUEEN_FENS[1]]:
            for seed in range(1, 9):
                what = "MultiPV %d, level %d, seed %d, %s" % (lines, level, seed, position)
                first = e.mark = len(e.output)
                e.send("setoption name MultiPV value %d\nsetoption name UCI_Elo value %d\n"
                       "setoption name Seed value %d\nposition %s\ngo depth 6\n" %
                       (lines, level, seed, position))
                best, reply, _ = bestmove(e, 30)
                shown = [l for l in e.text()[first:].split("\n") if l.startswith("info depth")]
                m = re.search(r"( multipv \d+)? score .* pv (.*)$", shown[-1])
                if not m or m.group(2).split()[0] != best or \
                        (reply and m.group(2).split()[1:2] not in ([], [reply])):
                    raise Failure("%s: bestmove %s ponder %s after %r" %
                                  (what, best, reply, shown[-1]))
                if bool(m.group(1)) != (lines > 1):
                    raise Failure("%s: the last line %r" % (what, shown[-1]))
    e.send("setoption name MultiPV value 1\nsetoption name UCI_LimitStrength value false\n")


def level_game(e, level, seed, plies):
    """The moves of a game that the level plays against itself from the
    start, after a new game."""
    e.send("setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value %d\n"
           "setoption name Seed value %d\nucinewgame\n" % (level, seed))
    moves = []
    for _ in range(plies):
        e.send("position startpos%s\ngo wtime 60000 btime 60000 winc 600 binc 600\n" %
               (" moves " + " ".join(moves) if moves else ""))
        moves.append(bestmove(e, 30)[0])
    return moves


@case
def seeded_levels_repeat(e, args):
    # A seed repeats a level's game move for move; without one the games
    # vary. (level, seed, games alike)
    for level, seed in [(800, 5), (1200, 77), (1700, 2147483647)]:
        first, second = level_game(e, level, seed, 8), level_game(e, level, seed, 8)
        if first != second:
            raise Failure("level %d, seed %d played %s, then %s" % (level, seed, first, second))
    openings = {tuple(level_game(e, 800, 0, 2)) for _ in range(8)}
    if len(openings) < 2:
        raise Failure("level 800 without a seed played %s every time" % openings.pop())


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    import argparse
    p = argparse.ArgumentParser()
    p.add_argument("--host")
    p.add_argument("--bench")
    p.add_argument("engine")
    p.add_argument("case")
    args = p.parse_args(argv[1:])
    memory = (1 << 30) if args.case == "hash_refused_without_memory" else None
    e = start(args.engine, args.host, memory_limit=memory)
    try:
        ended = CASES[args.case](e, args)
        if not ended:
            e.send("quit\n")
            status = e.finish()
            if status != 0:
                raise Failure("exit status %s after quit, expected 0" % status)
        check_lines(e, None)
    except Failure as f:
        print("FAIL %s: %s" % (args.case, f))
        if e.proc.poll() is None:
            e.proc.kill()
        return 1
    print("ok %s" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
