#!/usr/bin/env python3
"""Replays to the engine what xboard sent it in a game, with xboard's
timing, from xboard's debug log (xboard -debug), to reproduce what the
engine did in that game.

    xboard_replay.py LOG [--engine build/release/verdalo] [--side first]
                     [--runs 30 --jobs 6] [--no-wait] [--silence 20]
                     [--transcript out.txt] [--on-silence "gdb -p {pid} ..."]

Every line xboard wrote to the engine (">first : ..." and the lines of the
same write that follow it without a prefix, such as "protover 2") is sent
again, from the engine's last start in the log on. A command that in the
log followed one of the engine's "move" lines is sent that long after the
engine's move in the replay arrives (the opponent's thinking time; none
with --no-wait, which makes a replay about twice as fast); the others that
long after the command before them. Commands that xboard wrote in the
same millisecond go in one write. Where the engine now chooses another
move than in the log (its searches end at other depths), the move is
taken back and the log's played in its place ("force", "undo", the move,
"playother"), so that the game, and what the table keeps of it, stays
the log's.

A search with no move for --silence seconds ends the run: the tool then
runs the --on-silence command, if any ({pid} is the engine's process id).
Each run prints its searches and its three longest; runs go side by side
with --jobs, each with its own timing, since what a search leaves in the
table depends on where the clock stopped it. Exit status 1 when a run had
a silent search.
"""
import argparse
import concurrent.futures
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from cecp_engine import Engine, EngineGone  # noqa: E402

SENT = re.compile(r"^(\d+) >(\w+)\s*: (.*)$")
CAME = re.compile(r"^(\d+) <(\w+)\s*: (.*)$")
# A line of the same write as the command above it, which xboard's log
# shows without time or prefix ("protover 2" after "xboard").
CONTINUED = re.compile(r"^[a-z]+( [\w.-]+)*$")


def read_log(path, side):
    """The commands to the engine as [(log ms, text, move ms)], from its
    last start; move ms is the log time of the engine's move when one
    came since the command before, else None. Also the engine's moves in
    order."""
    events = []
    moves = []
    last_was_sent = False
    with open(path, errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            m = SENT.match(line)
            if m:
                last_was_sent = m.group(2) == side
                if last_was_sent:
                    events.append(("send", int(m.group(1)), m.group(3).rstrip()))
                continue
            m = CAME.match(line)
            if m:
                last_was_sent = False
                if m.group(2) == side:
                    got = re.match(r"move\s+(\S+)", m.group(3))
                    if got:
                        events.append(("move", int(m.group(1)), got.group(1)))
                continue
            if last_was_sent and CONTINUED.match(line) and "=" not in line:
                events.append(("send", events[-1][1], line))
                continue
            last_was_sent = False
    starts = [i for i, e in enumerate(events) if e[0] == "send" and e[2] == "xboard"]
    events = events[starts[-1]:] if starts else events
    commands = []
    after_move = False
    for kind, ms, text in events:
        if kind == "move":
            moves.append(text)
            after_move = True
            move_ms = ms
        else:
            commands.append((ms, text, move_ms if after_move else None))
            after_move = False
    return commands, moves


def groups(commands):
    """The commands in writes: [(log ms, [texts], log ms of the engine's
    move before, or None)]."""
    out = []
    for ms, text, move_ms in commands:
        if out and out[-1][0] == ms and move_ms is None:
            out[-1][1].append(text)
        else:
            out.append((ms, [text], move_ms))
    return out


MOVE = re.compile(r"^[a-h][1-8][a-h][1-8][qrbnk]?$")


def replay(args, run):
    """One replay; gives (silent, report lines)."""
    commands, log_moves = read_log(args.log, args.side)
    writes = groups(commands)
    engine = Engine([args.engine], "engine")
    report = []
    moves = []  # (arrival, move) of the engine's moves
    searches = []
    state = {"search_since": None, "force": False}
    start = time.monotonic()

    def pump(until, moves_wanted=None):
        """Reads the engine's lines until the time UNTIL, or until the
        engine has made MOVES_WANTED moves; False when a search went
        silent for --silence seconds first."""
        while moves_wanted is None or len(moves) < moves_wanted:
            since = state["search_since"]
            limit = until if since is None else min(until, since + args.silence)
            got = engine.read(limit)
            if got is None:
                if since is not None and time.monotonic() >= since + args.silence:
                    return False
                if time.monotonic() >= until:
                    return True
                continue
            m = re.match(r"move\s+(\S+)", got[1])
            if m:
                moves.append((got[0], m.group(1)))
                if since is not None:
                    searches.append((got[0] - since, m.group(1)))
                state["search_since"] = None
        return True

    def send(texts):
        sent = engine.send(*texts)
        for text in texts:
            word = text.split()[0] if text.split() else ""
            if word == "force":
                state["force"] = True
            elif word in ("go", "playother"):
                state["force"] = False
            if word == "go" or (MOVE.match(text) and not state["force"]):
                state["search_since"] = sent
        return sent

    last_sent = start
    last_log_ms = writes[0][0]
    silent = False
    corrected = 0
    try:
        for log_ms, texts, move_ms in writes:
            if move_ms is not None:
                # Wait for the engine's move, then the opponent's time.
                n = len(moves) + 1
                if not pump(time.monotonic() + 3600, n):
                    silent = True
                    break
                arrived, move = moves[-1]
                if n <= len(log_moves) and log_moves[n - 1] != move:
                    # Searches of another length choose other moves now and
                    # then: take the engine's move back and play the log's,
                    # so that the game, and what the table learns from it,
                    # stays the log's game.
                    send(["force", "undo", log_moves[n - 1], "playother"])
                    corrected += 1
                when = arrived + (0 if args.no_wait else (log_ms - move_ms) / 1000.0)
            else:
                when = last_sent + (log_ms - last_log_ms) / 1000.0
            if not pump(when):
                silent = True
                break
            last_sent = send(texts)
            last_log_ms = log_ms
            if texts[-1] == "quit":
                break
        if silent:
            tail = [t for t in engine.transcript if t[1] == "<"][-2:]
            report.append("run %d: the search after log %d ms gave no move for %.1f s; its last "
                          "lines: %s" % (run, last_log_ms, time.monotonic() -
                                         state["search_since"], tail))
            if args.on_silence:
                os.system(args.on_silence.replace("{pid}", str(engine.proc.pid)))
    except EngineGone:
        report.append("run %d: the engine ended (status %s)" % (run, engine.proc.poll()))
        silent = True
    finally:
        if args.transcript:
            engine.write_transcript("%s.%d" % (args.transcript, run))
        engine.kill()
    slow = sorted(searches, reverse=True)[:3]
    report.append("run %d: %d searches in %.1f s (%d moves replaced by the log's); longest: %s"
                  % (run, len(searches), time.monotonic() - start, corrected,
                     ", ".join("%.2f s %s" % x for x in slow)))
    return silent, report


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("log", help="xboard's debug log")
    parser.add_argument("--engine", default=os.path.join(HERE, "..", "build", "release", "verdalo"))
    parser.add_argument("--side", default="first", help="the engine's name in the log")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=1, help="runs side by side")
    parser.add_argument("--silence", type=float, default=30.0,
                        help="a search without a move this long is silent (seconds)")
    parser.add_argument("--no-wait", action="store_true",
                        help="send the opponent's move as soon as the engine's move came")
    parser.add_argument("--on-silence", help="a shell command run when a search is silent, "
                        "{pid} standing for the engine's process id (e.g. a gdb backtrace)")
    parser.add_argument("--transcript", help="write each run's lines to this path.N")
    args = parser.parse_args()
    silent_runs = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for silent, report in pool.map(lambda r: replay(args, r), range(1, args.runs + 1)):
            silent_runs += silent
            print("\n".join(report), flush=True)
    print("%d of %d runs had a silent search" % (silent_runs, args.runs))
    return 1 if silent_runs else 0


if __name__ == "__main__":
    sys.exit(main())
