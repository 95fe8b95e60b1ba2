#!/usr/bin/env python3
"""Plays the engine over the XBoard protocol the way xboard does, without
xboard, and referees the games itself.

    referee.py --tc 60+0 --tc 120+1 --tc 40/60 --tc st1 --tc sd5 \\
               --opponent fairymax,self --games 4 --jobs 6 [--load 2] [--ponder 2]
    referee.py --tc sd5*12 --tc 40/60*6 ...     (games per opponent at each)
    referee.py --perft-check build/release/verdalo-perft

Each game starts both engines afresh (ours, a Debian engine, or ours
twice: tools/engines.py), shakes hands as xboard does ("xboard", "protover
2", every feature accepted), sends "new", the time control as xboard sends
it ("level MPS BASE INC", "st N", or "level" and "sd N"), "post", "hard" or
"easy", then "force" and the start position (setboard, or edit for an
engine without it). Before each move the engine to move gets "time" and
"otim" in centiseconds and then the opponent's move (and "go" for its
first move). The referee keeps both clocks: the time from its last line to
the engine's "move" line is taken off the mover's clock, then the
increment is added, and after the last move of a control the next
control's time. A side whose clock runs out loses on time at once (in
fixed-time mode: a move longer than its time by more than --st-grace).

Every move is checked against the legal moves of the position
(tools/chess_rules.py); the referee ends the game itself at mate,
stalemate, the fifty-move rule, threefold repetition and insufficient
material, adjudicates a draw after --max-moves moves (under a control of
moves, not before five moves after the first control), accepts a
resignation, and tests every result claim of an engine (a false one loses).
Games start from tools/data/openings.fen, each position twice with the
colours swapped.

It prints per game: the result and why, a forfeit and its cause, the
largest share of its clock that one move of ours used, the lowest clock
left, the mean time a move, and the first move after each control (time
used and the clock it came from); at the end a table per time control
(tools/game_report.py). With --strict the exit status is 1 unless every
game ended with no fault of either side.

--perft-check PERFT checks the referee's own move generator against the
engine's perft program on a few positions, and exits.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import chess_rules  # noqa: E402
from cecp_engine import Engine, EngineGone  # noqa: E402
from cpu_load import CpuLoad  # noqa: E402
from engines import NAMES, engine_command  # noqa: E402
from game_report import MoveRecord, summary  # noqa: E402
from schedule import colour_pair, opening_number, ponders  # noqa: E402
from time_control import Clock, controls_with_counts  # noqa: E402

CLAIM = re.compile(r"^(1-0|0-1|1/2-1/2)\s*(\{.*\})?")
MOVE = re.compile(r"^move\s+(\S+)")
CASTLING_WORDS = {("w", "O-O"): "e1g1", ("w", "O-O-O"): "e1c1",
                  ("b", "O-O"): "e8g8", ("b", "O-O-O"): "e8c8"}


class GameEnd(Exception):
    def __init__(self, result, reason, forfeit=None):
        self.result, self.reason, self.forfeit = result, reason, forfeit


def loses(side):
    return "0-1" if side == "w" else "1-0"


class Referee:
    """One game: two engines, two clocks, the position."""

    def __init__(self, record, fen, commands, args, work):
        self.record, self.args, self.work = record, args, work
        self.tc = record.tc
        self.game = chess_rules.Game(fen)
        self.engines = {}
        self.names = {"w": record.white, "b": record.black}
        self.commands = commands
        self.clocks = {"w": Clock(self.tc), "b": Clock(self.tc)}
        self.started = {"w": False, "b": False}
        self.claim = None  # (side, result, text) waiting for its move

    def side_name(self, side):
        return "%s (%s)" % (self.names[side], "white" if side == "w" else "black")

    def start(self):
        for side in "wb":
            label = "%s-%s" % (self.names[side], side)
            try:
                engine = Engine(self.commands[side], label, cwd=self.work)
                self.engines[side] = engine
                engine.handshake()
                engine.send("new", *self.tc.commands(), "post",
                            "hard" if self.record.ponder else "easy")
                if not engine.ping(1, 20):
                    raise GameEnd(loses(side), "%s did not answer ping" % self.side_name(side),
                                  (side, "no answer to ping"))
            except (EngineGone, OSError) as e:
                raise GameEnd(loses(side), "%s ended at the start" % self.side_name(side),
                              (side, "crash at the start (%s)" % e))
            engine.send("force")
            engine.set_position(self.game.start_fen, chess_rules.START_FEN)

    def notice(self, side, line):
        """Lines that are faults of the engine, whenever they come."""
        if line.startswith("Illegal move"):
            raise GameEnd(loses(side), "%s rejected a legal move" % self.side_name(side),
                          (side, "rejected a legal move: " + line))
        if line.startswith("tellusererror"):
            self.record.problems.append("%s: %s" % (self.side_name(side), line))
        elif line.startswith("Error"):
            # A command it does not take: no fault of the game, but worth
            # a look.
            note = "%s said %s" % (self.side_name(side), line)
            if note not in self.record.notes:
                self.record.notes.append(note)

    def drain(self, side):
        """Reads what the engine said while it was not to move."""
        engine = self.engines[side]
        while True:
            try:
                got = engine.read(time.monotonic())
            except EngineGone:
                raise GameEnd(loses(side), "%s ended" % self.side_name(side), (side, "crash"))
            if got is None:
                return
            line = got[1].strip()
            self.notice(side, line)
            if MOVE.match(line):
                self.record.problems.append("%s moved out of turn: %s"
                                            % (self.side_name(side), line))

    def check_claim(self, side, result, text):
        """Ends the game when the claim is true now; a claim of a loss of
        its own is a resignation."""
        if result == loses(side):
            raise GameEnd(result, "%s resigns %s" % (self.side_name(side), text or ""))
        outcome = self.game.outcome()
        if outcome and outcome[0] == result:
            raise GameEnd(result, "%s (claimed %s)" % (outcome[1], text or result))
        return False

    def ask_move(self, side, last_move):
        """Sends the clocks, the opponent's move, "go" for the first
        move, and waits for the engine's move. Gives (move text, used ms)."""
        engine, clock, other = self.engines[side], self.clocks[side], self.clocks[
            "b" if side == "w" else "w"]
        clock.start_move()
        lines = ["time %d" % clock.centiseconds(), "otim %d" % other.centiseconds()]
        if last_move:
            lines.append(engine.move_command(last_move))
        if not self.started[side]:
            lines.append("go")
            self.started[side] = True
        sent = engine.send(*lines)
        grace = self.args.st_grace if self.tc.st is not None else 0.0
        deadline = sent + clock.left / 1000 + grace
        while True:
            try:
                got = engine.read(deadline)
            except EngineGone:
                raise GameEnd(loses(side), "%s ended" % self.side_name(side), (side, "crash"))
            if got is None and self.claim:
                raise GameEnd(loses(side), "%s made a false claim %s %s" % (
                    self.side_name(side), self.claim[1], self.claim[2] or ""),
                    (side, "false claim %s %s (and no move)" % self.claim[1:]))
            if got is None:
                raise GameEnd(loses(side), "%s lost on time" % self.side_name(side),
                              (side, "time forfeit (no move in %.2f s)" % (deadline - sent)))
            when, line = got[0], got[1].strip()
            self.notice(side, line)
            m = MOVE.match(line)
            if m:
                return m.group(1), (when - sent) * 1000
            if line == "resign":
                raise GameEnd(loses(side), "%s resigns" % self.side_name(side))
            m = CLAIM.match(line)
            if m:
                if not self.check_claim(side, m.group(1), m.group(2)):
                    # A claim of what the engine's next move brings about:
                    # that move must follow within a second.
                    self.claim = (side, m.group(1), m.group(2))
                    deadline = min(deadline, when + 1.0)

    def play(self):
        last_move = None
        while True:
            pos = self.game.position
            side = pos.side
            self.drain("b" if side == "w" else "w")
            clock = self.clocks[side]
            after_control = clock.starts_control()
            text, used = self.ask_move(side, last_move)
            clock_ms = clock.left
            left = clock.charge(used)
            self.record.moves.append(MoveRecord(side, clock.moves, used, clock_ms, left,
                                                after_control))
            if self.tc.st is not None and used > self.tc.st * 1000 + self.args.st_grace * 1000:
                raise GameEnd(loses(side), "%s over its fixed time" % self.side_name(side),
                              (side, "time forfeit (%.0f ms over st)" %
                               (used - self.tc.st * 1000)))
            if self.tc.st is None and left < 0:
                raise GameEnd(loses(side), "%s lost on time" % self.side_name(side),
                              (side, "time forfeit (%.0f ms over)" % -left))
            text = CASTLING_WORDS.get((side, text), text)
            move = pos.parse_move(text)
            if move is None:
                raise GameEnd(loses(side), "%s played an illegal move %s" %
                              (self.side_name(side), text),
                              (side, "illegal move %s in %s" % (text, pos.fen())))
            self.game.play(move)
            last_move = chess_rules.move_text(move)
            if self.claim:
                claimant, result, claim_text = self.claim
                self.claim = None
                if not self.check_claim(claimant, result, claim_text):
                    raise GameEnd(loses(claimant), "%s made a false claim %s %s" %
                                  (self.side_name(claimant), result, claim_text or ""),
                                  (claimant, "false claim %s %s" % (result, claim_text or "")))
            outcome = self.game.outcome()
            if outcome:
                raise GameEnd(*outcome)
            limit = self.tc.adjudication_moves(self.args.max_moves)
            if limit and len(self.game.moves) >= 2 * limit:
                raise GameEnd("1/2-1/2", "adjudicated a draw after %d moves" % limit)

    def finish(self, end):
        """Tells both engines the result, tests the claims that come after
        the last move, and ends the engines."""
        for side, engine in self.engines.items():
            engine.send("result %s {%s}" % (end.result, end.reason))
        deadline = time.monotonic() + 0.3
        for side, engine in self.engines.items():
            while True:
                try:
                    got = engine.read(deadline)
                except EngineGone:
                    break
                if got is None:
                    break
                m = CLAIM.match(got[1].strip())
                if m and m.group(1) != end.result and end.forfeit is None \
                        and not end.reason.startswith("adjudicated"):
                    self.record.problems.append("false claim: %s said %s after the end (%s %s)" % (
                        self.side_name(side), got[1].strip(), end.result, end.reason))
        for side, engine in self.engines.items():
            status = engine.quit()
            if status is None and side in self.record.ours:
                self.record.problems.append("crash: %s did not end on quit" %
                                            self.side_name(side))
            elif status not in (0, None) and side in self.record.ours:
                self.record.notes.append("%s exit status %s" % (self.side_name(side), status))


def play_game(record, fen, args, out_dir):
    work = tempfile.mkdtemp(prefix="game%03d-" % record.number, dir=out_dir)
    record.dir = work
    commands = {side: engine_command(name, work, args.engine, args.engine_protocol, "-" + side)
                for side, name in (("w", record.white), ("b", record.black))}
    referee = Referee(record, fen, commands, args, work)
    try:
        try:
            referee.start()
            referee.play()
        except GameEnd as end:
            record.result, record.reason = end.result, end.reason
            if end.forfeit:
                record.forfeit = end.forfeit
            referee.finish(end)
    finally:
        for engine in referee.engines.values():
            engine.kill()
            engine.write_transcript(os.path.join(work, "%s.log" % engine.name))
    with open(os.path.join(work, "moves.txt"), "w") as f:
        f.write("%s\n%s\n%s %s\n" % (fen, " ".join(referee.game.moves), record.result,
                                     record.reason))
    return record


def perft_check(perft_program):
    """The referee's generator against the engine's perft: depth 3 on
    positions with castling, en passant, promotions and checks."""
    fens = [chess_rules.START_FEN,
            "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
            "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
            "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"]
    failed = 0
    for fen in fens:
        out = subprocess.run([perft_program, "3", fen], capture_output=True, text=True,
                             timeout=60).stdout
        m = re.search(r"total:\s*(\d+)", out)
        theirs = int(m.group(1)) if m else None
        ours = chess_rules.perft(chess_rules.Position(fen), 3)
        print("%-72s referee %8d  perft %s" % (fen, ours, theirs))
        failed += ours != theirs
    return 1 if failed else 0


def schedule(args):
    """(record, fen) of every game: for each control and opponent,
    openings in pairs with the colours swapped."""
    with open(args.openings) as f:
        openings = [line.strip() for line in f if line.strip()]
    games, pairs = [], 0
    for tc, count in controls_with_counts(args.tc, args.games):
        for opponent in args.opponent.split(","):
            theirs = "verdalo" if opponent == "self" else opponent
            for i in range(0, count, 2):
                pairs += 1
                opening = opening_number(args.first_opening, i // 2, len(openings))
                pair = colour_pair(len(games) + 1, tc, "verdalo", theirs, opening,
                                   ponders(pairs, args.ponder))
                games += [(record, openings[opening - 1]) for record in pair[:count - i]]
    return games


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--engine-protocol", choices=["cecp", "uci"], default="cecp",
                        help="uci: our engine in UCI mode behind polyglot")
    parser.add_argument("--opponent", default="fairymax",
                        help="comma-separated: self, %s" % ", ".join(NAMES))
    parser.add_argument("--tc", action="append",
                        help="60+0, 120+1, 40/60, st1, sd5, 10+0.1 (repeatable); "
                        "40/60*6: six games per opponent at 40/60")
    parser.add_argument("--games", type=int, default=2,
                        help="games per control and opponent where --tc gives no count")
    parser.add_argument("--jobs", type=int, default=2, help="games side by side")
    parser.add_argument("--ponder", type=int, default=0,
                        help="pondering on in every N-th pair of games (0: never)")
    parser.add_argument("--load", type=int, default=0, help="busy processes beside the games")
    parser.add_argument("--max-moves", type=int, default=120,
                        help="adjudicate a draw after this many moves (0: never)")
    parser.add_argument("--st-grace", type=float, default=0.25,
                        help="seconds over a fixed time a move that still counts")
    parser.add_argument("--openings", default=os.path.join(HERE, "data", "openings.fen"))
    parser.add_argument("--first-opening", type=int, default=1)
    parser.add_argument("--out", help="keep every game's transcripts here")
    parser.add_argument("--strict", action="store_true",
                        help="exit status 1 unless every game ended with no fault")
    parser.add_argument("--perft-check", metavar="PERFT")
    args = parser.parse_args()
    if args.perft_check:
        return perft_check(args.perft_check)
    args.tc = args.tc or ["60+0"]
    if not os.access(args.engine, os.X_OK):
        raise SystemExit("no engine at %s (build it first)" % args.engine)
    keep = args.out is not None
    out_dir = os.path.abspath(args.out) if keep else tempfile.mkdtemp(prefix="verdalo-referee-")
    os.makedirs(out_dir, exist_ok=True)
    games = schedule(args)
    print("referee: %d games (%s; against %s), %d side by side, load %d; files in %s" % (
        len(games), ", ".join(args.tc), args.opponent, args.jobs, args.load, out_dir), flush=True)
    lock = threading.Lock()
    records = []
    with CpuLoad(args.load):
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            # The longest games first, so that the last ones are short.
            games.sort(key=lambda g: -g[0].tc.game_seconds(args.max_moves or 100))
            futures = [pool.submit(play_game, record, fen, args, out_dir)
                       for record, fen in games]
            for future in concurrent.futures.as_completed(futures):
                record = future.result()
                records.append(record)
                with lock:
                    print(record.describe(), flush=True)
                    for note in record.notes:
                        print("          note: " + note, flush=True)
    records.sort(key=lambda r: r.number)
    print(summary(records))
    faults = [r for r in records if r.faulty()]
    for r in faults:
        print("game %d did not end soundly: transcripts in %s" % (r.number, r.dir))
    if not keep and not faults:
        shutil.rmtree(out_dir, ignore_errors=True)
    return 1 if args.strict and faults else 0


if __name__ == "__main__":
    sys.exit(main())
