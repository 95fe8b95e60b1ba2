#!/usr/bin/env python3
"""Black-box protocol tests: start the built engine, write a script of
interface lines to its standard input (with pauses where the timing
matters), and compare its whole standard output with the expected answer.

    protocol_test.py ENGINE CASE     run one case
    protocol_test.py --list          name the cases

The expected answer is a sequence of literal texts and patterns (thinking
lines, a move line among a given set of legal moves); it must match the
whole output, from the console prompt that greets the interface to the
last byte.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from pipe_engine import EngineEnded, PipeEngine  # noqa: E402

PROMPT = "Su jugada: "
# The protocol loop ends the line of the console prompt that came before
# the interface's first line.
ENTERED = PROMPT + "\n"
FEATURES = ('feature name=0 myname="Verdalo II 1.02"\n'
            "feature setboard=1 playother=1 colors=0 reuse=0\n"
            'feature analyze=0 ping=1 draw=0 variants="normal"\n'
            "feature sigint=0 sigterm=0 ics=0 done=1\n")

# Legal moves of the positions the cases play in.
START_MOVES = ("a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 e2e4 "
               "f2f4 g2g4 h2h4 b1a3 b1c3 g1f3 g1h3").split()
AFTER_E4_MOVES = ("a7a6 b7b6 c7c6 d7d6 e7e6 f7f6 g7g6 h7h6 a7a5 b7b5 c7c5 d7d5 e7e5 "
                  "f7f5 g7g5 h7h5 b8a6 b8c6 g8f6 g8h6").split()
AFTER_E4_E5_MOVES = ("a2a3 b2b3 c2c3 d2d3 f2f3 g2g3 h2h3 a2a4 b2b4 c2c4 d2d4 f2f4 g2g4 "
                     "h2h4 b1a3 b1c3 g1e2 g1f3 g1h3 f1e2 f1d3 f1c4 f1b5 f1a6 d1e2 d1f3 "
                     "d1g4 d1h5 e1e2").split()
# Black to move has one legal move, Kh7.
ONE_MOVE_FEN = "7k/8/5K2/8/8/8/8/6R1 b - -"


class Pattern:
    """A piece of the expected output given as a regular expression."""

    def __init__(self, regex, name):
        self.regex = regex
        self.name = name


def move(moves=None):
    if moves is None:
        return Pattern(r"move [a-h][1-8][a-h][1-8][qrbn]?  \n", "a move line")
    return Pattern("move (?:%s)  \n" % "|".join(moves), "a move line among " + " ".join(moves))


def thinking(depths="[1-9][0-9]*"):
    # Lines of depth, score, centiseconds, nodes and the principal
    # variation; a search stopped while printing gives an empty line.
    line = r"(?:%s) -?[0-9]+ [0-9]+ [0-9]+    (?:[a-h][1-8]-[a-h][1-8] )*\n" % depths
    return Pattern("(?:%s|\n)*" % line, "thinking lines")


# A search on the opponent's time ends without a word in protocol mode:
# its move is no move of the engine's, and its result texts would be
# claims about a game that has not reached them.
PONDER_END = Pattern("", "the silent end of a ponder search")


def expected_regex(pieces):
    return "".join(p.regex if isinstance(p, Pattern) else re.escape(p) for p in pieces)


def describe(pieces):
    return "".join("<%s>" % p.name if isinstance(p, Pattern) else p for p in pieces)


class Engine(PipeEngine):
    """The engine under test on the far side of two pipes; every wait fails
    the case when its pattern does not come."""

    def __init__(self, path):
        super().__init__([path])

    def send(self, text):
        """Writes one piece of input at once and gives the time it left."""
        try:
            return super().send(text.encode())
        except EngineEnded:
            self.proc.wait(5)
            self.reader.join(5)
            self.err_reader.join(5)
            raise Failure("the engine ended (status %s) before it read %r; output:\n%s\n"
                          "--- stderr:\n%s" % (self.proc.returncode, text, self.text(),
                                                self.stderr.decode(errors="replace")))

    def text(self):
        return super().text(errors="replace")

    def wait_for(self, regex, timeout, what):
        """Waits until the output holds the pattern and gives the time the
        byte that completed it arrived."""
        found = super().wait_for(regex, timeout, flags=0, errors="replace")
        if not found:
            raise Failure("waited %.1f s for %s; output so far:\n%s" % (timeout, what, self.text()))
        return found[1]

    def finish(self, timeout=20):
        """Ends the input and waits for the program to end."""
        status = super().finish(timeout)
        if status is None:
            raise Failure("the engine did not end within %d s of the end of its input; output:\n%s"
                          % (timeout, self.text()))
        return status


class Failure(Exception):
    pass


def check_within(what, start, end, low, high):
    took = end - start
    if not low <= took <= high:
        raise Failure("%s took %.2f s, expected between %.2f and %.2f s" % (what, took, low, high))


# The cases. Each drives the engine and gives the expected whole output and
# exit status.
CASES = {}


def case(fn):
    CASES[fn.__name__] = fn
    return fn


@case
def handshake(e):
    e.send("xboard\nprotover 2\n")
    e.wait_for("done=1\n", 10, "the feature lines")
    e.send("accepted setboard\naccepted playother\naccepted ping\nrejected variants\n"
           "accepted done\nnew\nrandom\nlevel 40 5 0\npost\nhard\neasy\nping 1\n")
    return [ENTERED, FEATURES, "Error (unknown command): RANDOM\n", "pong 1\n", PROMPT]


# The protocol's string features; every other feature takes a number.
# Interfaces that read a feature by its type (pychess among them) fail
# on a string feature given as a bare number.
STRING_FEATURES = {"myname", "variants", "egt", "option"}
FEATURE_PAIR = re.compile(r' ([a-z]+)=("[^"]*"|[0-9]+)')


@case
def feature_values_have_their_types(e):
    e.send("xboard\nprotover 2\n")
    e.wait_for("done=1\n", 10, "the feature lines")
    seen = {}
    for line in e.text().split("\n"):
        if not line.startswith("feature"):
            continue
        rest = line[len("feature"):]
        if "".join(m.group(0) for m in FEATURE_PAIR.finditer(rest)) != rest:
            raise Failure("a feature line that is not a list of name=value pairs: %r" % line)
        for name, value in FEATURE_PAIR.findall(rest):
            if (name in STRING_FEATURES) != value.startswith('"'):
                raise Failure("feature %s=%s: %s" % (name, value, "a string feature is quoted"
                              if name in STRING_FEATURES else "a number feature is not"))
            seen[name] = value
    variants = seen.get("variants", '""').strip('"').split(",")
    if "normal" not in variants:
        raise Failure("the variants %r do not name normal chess" % seen.get("variants"))
    return [ENTERED, FEATURES, PROMPT]


@case
def ping(e):
    e.send("xboard\nping 17\nping 0\n")
    return [ENTERED, "pong 17\npong 0\n", PROMPT]


@case
def unknown_word(e):
    e.send("xboard\nrandom\nRandom seed\n\n   \n\t\nping 2\n")
    return [ENTERED, "Error (unknown command): RANDOM\n", "Error (unknown command): RANDOM\n",
            "pong 2\n", PROMPT]


@case
def quit_ends_the_program(e):
    e.send("xboard\nping 3\nquit\nping 4\n")
    return [ENTERED, "pong 3\n"]


@case
def ping_during_search(e):
    # With "sd" only the depth ends the search, so it runs until the ping.
    e.send("xboard\nnew\nsd 64\ngo\n")
    time.sleep(1.0)
    if "move" in e.text():
        raise Failure("the search ended before the ping:\n" + e.text())
    sent = e.send("ping 7\n")
    moved = e.wait_for(r"move [a-h][1-8][a-h][1-8][qrbn]?  \n", 5, "the move")
    ponged = e.wait_for("pong 7\n", 5, "the pong")
    check_within("the move after the ping", sent, moved, 0, 2.0)
    check_within("the pong after the ping", sent, ponged, 0, 2.0)
    return [ENTERED, thinking(), move(START_MOVES), "pong 7\n", PROMPT]


@case
def ping_in_the_same_write_as_go(e):
    # A line that arrives together with the one that starts the search is
    # waiting input too: the search must see it, not leave it in a buffer.
    sent = e.send("xboard\nnew\nsd 64\ngo\nping 8\n")
    ponged = e.wait_for("pong 8\n", 5, "the pong")
    check_within("the pong after the ping", sent, ponged, 0, 2.0)
    return [ENTERED, thinking(), move(START_MOVES), "pong 8\n", PROMPT]


@case
def force_two_moves_go(e):
    e.send("xboard\nnew\nst 1\nforce\ne2e4\ne7e5\nping 1\n")
    e.wait_for("pong 1\n", 10, "the pong")
    time.sleep(0.3)
    sent = e.send("go\n")
    moved = e.wait_for("move ", 10, "the move")
    check_within("the move after go", sent, moved, 0, 3.0)
    return [ENTERED, "pong 1\n", thinking(), move(AFTER_E4_E5_MOVES), PROMPT]


@case
def a_game_longer_than_any_record(e):
    # 12,004 plies of knight moves, past the game record's capacity: the
    # engine still moves, answers every later command and takes back the
    # last moves.
    shuffle = ["g1f3", "g8f6", "f3g1", "f6g8"]
    e.send("xboard\nnew\nforce\n")
    for first in range(0, 12004, 1000):
        e.send("".join(shuffle[i % 4] + "\n" for i in range(first, min(first + 1000, 12004))))
    e.send("ping 1\n")
    e.wait_for("pong 1\n", 60, "the pong after the game's moves")
    e.send("sd 6\ngo\n")
    e.wait_for("move ", 60, "the move")
    e.send("force\nundo\nundo\nf6h5\nping 2\n")
    e.wait_for("pong 2\n", 20, "the pong after the take-back")
    return [ENTERED, "pong 1\n", thinking("5|6"), move(START_MOVES), "pong 2\n", PROMPT]


@case
def force_twice_stays_in_force(e):
    # The real interface sends "force" to an idle engine more than once.
    e.send("xboard\nnew\nforce\nnew\nforce\nst 1\ne2e4\nping 1\n")
    e.wait_for("pong 1\n", 10, "the pong")
    time.sleep(0.5)
    e.send("e7e5\nping 2\n")
    e.wait_for("pong 2\n", 10, "the pong")
    time.sleep(0.5)
    return [ENTERED, "pong 1\n", "pong 2\n", PROMPT]


@case
def new_keeps_force_mode(e):
    e.send("xboard\nforce\nnew\nst 1\ne2e4\nping 1\n")
    e.wait_for("pong 1\n", 10, "the pong")
    time.sleep(0.5)
    return [ENTERED, "pong 1\n", PROMPT]


@case
def received_move_is_answered(e):
    e.send("xboard\nnew\nst 1\ne2e4\n")
    e.wait_for("move ", 10, "the move")
    return [ENTERED, thinking(), move(AFTER_E4_MOVES), PROMPT]


@case
def side_commands_never_start_the_engine(e):
    e.send("xboard\nnew\nst 1\nwhite\nblack\nplayother\nsetboard " + ONE_MOVE_FEN + "\nnew\n"
           "ping 1\n")
    e.wait_for("pong 1\n", 10, "the pong")
    time.sleep(0.5)
    return [ENTERED, "pong 1\n", PROMPT]


@case
def playother_answers_the_next_move(e):
    e.send("xboard\nnew\nst 1\nforce\ne2e4\nplayother\nping 1\n")
    e.wait_for("pong 1\n", 10, "the pong")
    time.sleep(0.3)
    e.send("e7e5\n")
    e.wait_for("move ", 10, "the move")
    return [ENTERED, "pong 1\n", thinking(), move(AFTER_E4_E5_MOVES), PROMPT]


@case
def setboard_good(e):
    e.send("xboard\nnew\nst 1\nsetboard " + ONE_MOVE_FEN + "\ngo\n")
    e.wait_for("move ", 10, "the move")
    return [ENTERED, thinking(), move(["h8h7"]), PROMPT]


@case
def setboard_refused(e):
    # The refused set-up starts a new game, which restores the clock of a
    # new game too: the budget is set after it.
    e.send("xboard\nnew\nforce\ne2e4\nsetboard 8/8/8/8/8/8/4P3/4K3 w - -\nst 1\ngo\n")
    e.wait_for("move ", 10, "the move")
    return [ENTERED, "tellusererror Illegal position\n", thinking(), move(START_MOVES), PROMPT]


@case
def undo_and_remove(e):
    # Error lines show where the game stands: a move of the side not to
    # move, or from an empty square, is refused.
    e.send("xboard\nnew\nforce\n"
           "e2e4\nundo\n"          # the first move taken back: the start position
           "e2e4\ne7e5\nremove\n"  # the first pair taken back
           "undo\nremove\n"        # nothing to take back
           "e2e4\nremove\n"        # one move is not enough for remove
           "e7e5\ng1f3\nremove\n"  # back to 1. e4, Black to move
           "d2d4\ne7e6\n"          # White's move refused, Black's made
           "undo\ne7e5\n"          # Black's move taken back and another made
           "g1f3\ne2e4\n")         # 2. Nf3 made; e2 is empty
    return [ENTERED, "Error (unknown command): D2D4\n", "Error (unknown command): E2E4\n", PROMPT]


@case
def sd_6_then_a_move(e):
    e.send("xboard\nnew\nsd 6\ne2e4\n")
    e.wait_for("move ", 60, "the move")
    return [ENTERED, thinking("5|6"), move(AFTER_E4_MOVES), PROMPT]


@case
def sd_survives_setboard(e):
    # Interfaces send the depth before the position: the set-up keeps it,
    # and a search to depth 4 prints no thinking line.
    e.send("xboard\nnew\nsd 4\nforce\nsetboard "
           "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\ngo\n")
    e.wait_for("move ", 30, "the move")
    return [ENTERED, move(AFTER_E4_E5_MOVES), PROMPT]


@case
def sd_survives_edit(e):
    e.send("xboard\nnew\nsd 4\nforce\nedit\n#\nKe1\nPe2\nc\nKe8\n.\ngo\n")
    e.wait_for("move ", 30, "the move")
    return [ENTERED, move("e2e3 e2e4 e1d1 e1f1 e1d2 e1f2".split()), PROMPT]


# The clock cases: what the interface sends before the engine moves, the
# command that makes it move, the moves it may play, the time the move may
# take (from the command, in seconds; None: not timed) and whether
# thinking lines may come first.
BUDGET_CASES = [
    # 40 moves in 5 minutes, White's first move: a 40th of the 300
    # seconds, 7500 ms. No iteration starts after half of it, and the
    # search ends at the deadline.
    ("budget_of_forty_moves", "level 40 5 0\ntime 30000\notim 30000\n", "go\n", START_MOVES,
     (3.5, 9.5), True),
    # xboard in fixed-time mode sends "st" once and then "time" and "otim"
    # before every move: with three seconds on the clock the engine still
    # takes its second, about half of it at least (no iteration starts
    # after half the budget).
    ("st_holds_after_time", "st 1\ntime 300\notim 300\n", "go\n", START_MOVES, (0.45, 2.5),
     True),
    # "st 0.5" is half a second, as python-chess sends it.
    ("st_in_fractions_of_a_second", "st 0.5\n", "go\n", START_MOVES, (0.2, 2.0), True),
    # 9 seconds left in a single period: 4000 / 36 = 111 ms.
    ("budget_of_low_clock", "level 0 2 0\notim 900\ntime 900\n", "go\n", START_MOVES,
     (0, 1.0), True),
    # Even with nothing left the engine must play a legal move.
    ("budget_of_an_empty_clock", "level 40 5 0\ntime 0\notim 100\n", "e2e4\n", AFTER_E4_MOVES,
     None, True),
    # A hundredth of a second left: the first iteration still runs, and
    # finds the queen en prise (the first move generated is Ra1-b1).
    ("time_1_still_searches",
     "level 40 5 0\nsetboard 7k/8/8/3q4/8/8/8/R2Q2K1 w - - 0 1\ntime 1\notim 100\n", "go\n",
     ["d1d5"], None, False),
]


def budget_case(setup, trigger, moves, window, thinks):
    def run(e):
        e.send("xboard\nnew\n" + setup)
        sent = e.send(trigger)
        moved = e.wait_for("move ", 30, "the move")
        if window:
            check_within("the move", sent, moved, *window)
        return [ENTERED] + ([thinking()] if thinks else []) + [move(moves), PROMPT]
    return run


for name, setup, trigger, moves, window, thinks in BUDGET_CASES:
    CASES[name] = budget_case(setup, trigger, moves, window, thinks)


@case
def edit_mode(e):
    e.send("xboard\nnew\nst 1\nedit\n#\nKe1\nPe2\nc\nKe8\n.\ngo\n")
    e.wait_for("move ", 10, "the move")
    return [ENTERED, thinking(), move("e2e3 e2e4 e1d1 e1f1 e1d2 e1f2".split()), PROMPT]


@case
def promotion_letters(e):
    # The interface's letters: a knight, bishop or rook must not become a
    # queen on the engine's board. A queen's move from e8 shows the man.
    e.send("xboard\nnew\nforce\n"
           "setboard 8/4P3/8/8/8/8/k7/6K1 w - -\ne7e8n\na2a3\ne8f6\n"
           "setboard 8/4P3/8/8/8/8/k7/6K1 w - -\ne7e8b\na2a3\ne8e1\n"
           "setboard 8/4P3/8/8/8/8/k7/6K1 w - -\ne7e8r\na2a3\ne8a4\n"
           "setboard 8/4P3/8/8/8/8/k7/6K1 w - -\ne7e8q\na2a3\ne8a4\n")
    return [ENTERED, "Error (unknown command): E8E1\n", "Error (unknown command): E8A4\n", PROMPT]


@case
def mate_in_one(e):
    e.send("xboard\nnew\nst 5\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - -\ngo\n")
    e.wait_for("mates", 10, "the mate")
    return [ENTERED, thinking(), move(["a1a8"]), "1-0 {White mates}\n", PROMPT]


@case
def checkmated_resigns(e):
    e.send("xboard\nnew\nst 1\n"
           "setboard rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3\ngo\n")
    e.wait_for("resigns", 10, "the resignation")
    return [ENTERED, "0-1 {White resigns}\n", PROMPT]


@case
def stalemate(e):
    e.send("xboard\nnew\nst 1\nsetboard 7k/5Q2/6K1/8/8/8/8/8 b - -\ngo\n")
    e.wait_for("Stalemate", 10, "the stalemate")
    return [ENTERED, "1/2-1/2 {Stalemate}\n", PROMPT]


@case
def ponder_then_ping(e):
    # After its move the engine thinks on the opponent's time; a ping
    # ends that search at once.
    e.send("xboard\nnew\nhard\nst 20\nsetboard " + ONE_MOVE_FEN + "\ngo\n")
    e.wait_for("move h8h7  \n", 10, "the move")
    time.sleep(1.5)
    after_move = e.text().split("move h8h7  \n", 1)[1]
    if not re.match(r"[0-9]+ ", after_move):
        raise Failure("no thinking on the opponent's time after the move:\n" + e.text())
    # The interface takes every line for the engine's evaluation: Black,
    # about to be mated, has a lost score on the opponent's time too.
    for line in after_move.splitlines():
        fields = line.split()
        if len(fields) >= 4 and int(fields[1]) > 0:
            raise Failure("a ponder line with the opponent's score: %r\n%s" % (line, e.text()))
    sent = e.send("ping 9\n")
    ponged = e.wait_for("pong 9\n", 5, "the pong")
    check_within("the pong during pondering", sent, ponged, 0, 1.5)
    return [ENTERED, thinking(), move(["h8h7"]), thinking(), PONDER_END, "pong 9\n", PROMPT]


@case
def ponder_then_opponent_move(e):
    # The opponent's move ends the ponder search; the engine answers
    # within its own budget.
    e.send("xboard\nnew\nhard\nst 1\nsetboard " + ONE_MOVE_FEN + "\ngo\n")
    e.wait_for("move h8h7  \n", 10, "the move")
    time.sleep(0.2)
    sent = e.send("time 6000\notim 6000\ng1h1\n")  # Rh1+, only Kg8 is left
    moved = e.wait_for("move h7g8  \n", 10, "the reply")
    check_within("the reply after pondering", sent, moved, 0, 3.0)
    return [ENTERED, thinking(), move(["h8h7"]), thinking(), PONDER_END, thinking(),
            move(["h7g8"]), thinking(), PONDER_END, PROMPT]


@case
def gnome_chess_hard_with_st_5(e):
    # What gnome-chess sends at "Hard" with the README's entry: no "new",
    # no clock, the difficulty's options, then for each move "force", the
    # player's move and, a moment later, "go". It gives up on an engine
    # that has not moved within 30 s; "st 5" must hold every move to its
    # 5 s, also after thinking on the player's time.
    e.send("xboard\nrandom\nhard\nst 5\n")
    time.sleep(0.3)
    e.send("force\ne2e4\n")
    time.sleep(0.5)
    sent = e.send("go\n")
    moved = e.wait_for("move ", 10, "the first move")
    check_within("the first move", sent, moved, 0, 5.5)
    time.sleep(1.0)
    # After 1.e4 no reply of Black's checks, so Ng1-h3 stays legal.
    e.send("force\ng1h3\n")
    time.sleep(0.5)
    sent = e.send("go\n")
    moved = e.wait_for("move .*\n(?:.*\n)*?move ", 10, "the second move")
    check_within("the second move", sent, moved, 0, 5.5)
    return [ENTERED, "Error (unknown command): RANDOM\n", thinking(), move(AFTER_E4_MOVES),
            thinking(), PONDER_END, thinking(), move(), thinking(), PONDER_END, PROMPT]


@case
def ponder_then_reply_within_budget(e):
    # The reply to a move that ended a ponder search is a search of the
    # engine's own: the deadline holds again.
    e.send("xboard\nnew\nhard\nst 1\ngo\n")
    e.wait_for("move ", 10, "the first move")
    time.sleep(0.5)
    sent = e.send("g8f6\n")  # legal after any first move of White's
    moved = e.wait_for("move (?:.|\n)*move ", 10, "the reply")
    check_within("the reply after pondering", sent, moved, 0, 2.5)
    return [ENTERED, thinking(), move(START_MOVES), thinking(), PONDER_END, thinking(), move(),
            thinking(), PONDER_END, PROMPT]


@case
def go_after_pondering_keeps_the_clock(e):
    # "go" after a ponder search starts a search of the engine's own,
    # which must announce and make its move.
    e.send("xboard\nnew\nhard\nst 1\nsetboard " + ONE_MOVE_FEN + "\ngo\n")
    e.wait_for("move h8h7  \n", 10, "the move")
    time.sleep(0.2)
    time.sleep(0.3)
    e.send("easy\n")
    time.sleep(0.3)
    sent = e.send("go\n")
    moved = e.wait_for("move h8h7  \n(?:.|\n)*move ", 10, "the second move")
    check_within("the move after go", sent, moved, 0, 3.0)
    return [ENTERED, thinking(), move(["h8h7"]), thinking(), PONDER_END, thinking(), move(),
            PROMPT]


@case
def test_positions(e):
    # A line waiting on the input stops each search at its first poll, so
    # the 38 searches of "TEST" take moments instead of 50 seconds each.
    titles = read_test_titles()
    e.send("test\n")
    time.sleep(0.3)
    e.send("quit\n")
    pieces = [PROMPT]
    for title in titles:
        pieces += [title, thinking(), move(),
                   Pattern(r"(?:1-0 \{White mates\}\n|0-1 \{Black mates\}\n)?", "a mate")]
    return pieces + [PROMPT]


def read_test_titles():
    """The titles as the source spells them, in order."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "interface", "testpositions.cpp")) as f:
        source = f.read()
    linux = source.split("linux_test_positions[] = {", 1)[1].split("\n};", 1)[0]
    titles = []
    for m in re.finditer(r'\{((?:"(?:[^"\\]|\\.)*"\s*)+),\s*"', linux):
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))
        titles.append("".join(parts).encode().decode("unicode_escape"))
    if len(titles) != 38:
        raise Failure("found %d titles in the source" % len(titles))
    return titles


def run(engine_path, name):
    e = Engine(engine_path)
    try:
        expected = CASES[name](e)
        status = e.finish()
    except Exception:
        e.proc.kill()
        e.err_reader.join(5)
        print("--- stderr of the engine:\n" + e.stderr.decode(errors="replace"), file=sys.stderr)
        raise
    out = e.text()
    if not re.fullmatch(expected_regex(expected), out):
        raise Failure("the output differs from the expected answer\n--- expected:\n%s\n"
                      "--- output:\n%s\n--- stderr:\n%s" %
                      (describe(expected), out, e.stderr.decode(errors="replace")))
    if status != 0:
        raise Failure("exit status %s, expected 0; stderr:\n%s" %
                      (status, e.stderr.decode(errors="replace")))
    if e.stderr:
        raise Failure("the engine wrote to standard error:\n" + e.stderr.decode(errors="replace"))


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--list":
        print(";".join(CASES))
        return 0
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1], sys.argv[2])
    except Failure as f:
        print("FAILED %s: %s" % (sys.argv[2], f), file=sys.stderr)
        return 1
    print("passed", sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
