"""Running Debian's xboard for the game tools (match.py, soak.py): one
virtual display for all games, and an xboard that neither reads nor writes
the account's settings.

xboard reads its master settings file /etc/xboard/xboard.conf before the
command line, and that file makes it read "~/.xboardrc", where "~" is the
home directory of the account in the password file (HOME does not change
it); on exit it saves its settings there. A stale or broken ~/.xboardrc (a
run killed while it saved, "-ncp", a book, other engines' options) would
then change every game the tools play, and the tools' games would change
the account's settings. So every xboard here

  - gets -settingsFile and -saveSettingsFile of a private empty file in the
    game's own directory and -saveSettingsOnExit false, so nothing is saved
    anywhere else;
  - runs in a private mount namespace (unshare(1); as root, or as any user
    where unprivileged user namespaces are enabled) in which a copy of the
    master settings file without its two ~/.xboardrc lines is mounted over
    /etc/xboard/xboard.conf, so the account's file is never opened.

Where no namespace can be had, the first call prints a warning: xboard then
still reads (but never writes) the account's ~/.xboardrc.
"""
import os
import re
import shutil
import subprocess
import sys
import threading

from game_report import MoveRecord
from time_control import EngineBudget

GAMES_DIR = "/usr/games"
MASTER_SETTINGS = "/etc/xboard/xboard.conf"


def game_path(name):
    """The path of an installed program, also where /usr/games is not on
    PATH."""
    found = shutil.which(name) or shutil.which(name, path=GAMES_DIR)
    if not found:
        raise SystemExit("%s is not installed (apt-get install %s)" % (name, name))
    return found


def write_script(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


class VirtualDisplay:
    """One Xvfb server for every xboard of a run. The server picks a free
    display number itself, so that runs can go on side by side."""

    def __init__(self):
        xvfb = shutil.which("Xvfb") or "/usr/bin/Xvfb"
        self.proc = subprocess.Popen([xvfb, "-displayfd", "1", "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.proc.stdout.readline().strip()
        if not number:
            self.proc.wait()
            raise SystemExit("could not start Xvfb")
        self.display = ":" + number.decode()

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None


# The shell that mounts the private master settings in the new namespace
# and then becomes xboard: sh -c SCRIPT sh CONF XBOARD ARGS...
_MOUNT_AND_RUN = 'mount --bind "$1" "%s" && shift && exec "$@"' % MASTER_SETTINGS
_namespace = None
_namespace_lock = threading.Lock()


def _namespace_prefix(conf):
    """The unshare command that works here (root first, then an
    unprivileged user namespace), or None; probed once."""
    global _namespace
    with _namespace_lock:
        if _namespace is None:
            _namespace = []
            unshare = shutil.which("unshare")
            if unshare and os.path.exists(MASTER_SETTINGS):
                for flags in (["-m"], ["-U", "-r", "-m"]):
                    probe = [unshare, *flags, "--propagation", "private", "sh", "-c",
                             _MOUNT_AND_RUN, "sh", conf, "true"]
                    if subprocess.run(probe, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL).returncode == 0:
                        _namespace = [unshare, *flags, "--propagation", "private"]
                        break
            if not _namespace:
                print("warning: no private mount namespace (unshare): xboard will read, but "
                      "not write, the account's ~/.xboardrc", file=sys.stderr)
    if not _namespace:
        return None
    return [*_namespace, "sh", "-c", _MOUNT_AND_RUN, "sh", conf]


def isolated_xboard(work, args):
    """The command that runs xboard with ARGS on the game directory WORK
    without the account's settings (see the module's text)."""
    private = os.path.join(work, "xboard-settings.ini")
    open(private, "w").close()
    conf = os.path.join(work, "xboard.conf")
    try:
        with open(MASTER_SETTINGS, errors="replace") as f:
            master = f.read().splitlines()
    except OSError:
        master = []
    kept = [line for line in master
            if not re.match(r"\s*-(save)?settingsfile\b", line, re.I)]
    with open(conf, "w") as f:
        f.write("\n".join(kept + ['-settingsFile "%s"' % private,
                                  '-saveSettingsFile "%s"' % private]) + "\n")
    command = [game_path("xboard"), "-settingsFile", private, "-saveSettingsFile", private,
               "-saveSettingsOnExit", "false", *args]
    prefix = _namespace_prefix(conf)
    return (prefix or []) + command


# How xboard says a game ended, in the PGN's last comment; the first
# pattern that matches decides. The third field: a fault of a side.
ENDINGS = [
    (r"illegal|false .*claim", "illegal move or false claim", True),
    (r"on time|flag|time forfeit|forfeit", "time forfeit", True),
    (r"exit|crash|disconnect|abort|terminated|unexpected|broken|no response", "crash or disconnect",
     True),
    (r"mates|checkmate", "mate", False),
    (r"resign", "resignation", False),
    (r"stalemate", "stalemate", False),
    (r"repetition", "repetition", False),
    (r"50|fifty", "fifty-move rule", False),
    (r"insufficient|material|bare king", "insufficient material", False),
    (r"adjudicat", "adjudication", False),
    (r"draw", "draw claim", False),
]


def classify(comment):
    """The ending's name and whether it is a fault, from xboard's reason."""
    for pattern, name, fault in ENDINGS:
        if re.search(pattern, comment, re.I):
            return name, fault
    return "unknown ending", True


def read_pgn(path):
    """(result, reason comment, number of the last move, PGN text) of the
    game xboard saved; None when there is no record."""
    try:
        with open(path, errors="replace") as f:
            pgn = f.read()
    except OSError:
        return None
    m = re.search(r'\[Result "([^"]*)"\]', pgn)
    result = m.group(1) if m else "*"
    body = pgn.split("\n\n", 1)[1] if "\n\n" in pgn else pgn
    # The last comment before the result is xboard's reason.
    m = re.search(r"\{([^{}]*)\}\s*(?:1-0|0-1|1/2-1/2|\*)\s*$", body.strip())
    comment = m.group(1).strip() if m else ""
    numbers = re.findall(r"(\d+)\.(?!\.)", re.sub(r"\{[^}]*\}", "", body))
    return result, comment, int(numbers[-1]) if numbers else 0, pgn


def debug_log_problems(path):
    """Faults that the PGN may not show, from xboard's debug log:
    illegal-move claims, crashes."""
    try:
        with open(path, errors="replace") as f:
            log = f.read()
    except OSError:
        return ["no debug log"]
    problems = []
    for line in log.splitlines():
        low = line.lower()
        # A claim about a move, not about a command the engine does not
        # know (phalanx answers xboard's "computer" so).
        if re.search(r"<(first|second).*illegal move[^:]*: *\S*[a-h][1-8]", low):
            problems.append("illegal-move claim: " + line.strip())
        elif "exited unexpectedly" in low or "error: engine" in low:
            problems.append(line.strip())
    return problems


DEBUG_LINE = re.compile(r"^(\d+) ([<>])(first|second)\s*: ?(.*)$")
ENGINE_MOVE = re.compile(r"^move\s+(\S+)")


def debug_log_moves(path, tc):
    """A MoveRecord for every move of either engine, from xboard's debug
    log (the first engine plays white): the time from xboard's last line
    to the engine to its move line, the clock of the "time" xboard sent
    before it, and the budget our engine would have given that search
    (time_control.EngineBudget, fed every line the engine was sent)."""
    try:
        with open(path, errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    last_sent, clock, made, moves = {}, {}, {"w": 0, "b": 0}, []
    budgets = {"w": EngineBudget(), "b": EngineBudget()}
    over = False
    for line in lines:
        m = DEBUG_LINE.match(line)
        if not m:
            continue
        ms, way, who, text = int(m.group(1)), m.group(2), m.group(3), m.group(4).strip()
        side = "w" if who == "first" else "b"
        if way == ">":
            if text.startswith("result"):
                over = True
            if text.startswith("time "):
                clock[side] = int(text.split()[1]) * 10
            budgets[side].command(text)
            last_sent[side] = ms
            continue
        if over or not ENGINE_MOVE.match(text) or side not in last_sent:
            continue
        used = ms - last_sent[side]
        before = clock.get(side, 0)
        after_control = bool(tc.mps) and made[side] > 0 and made[side] % tc.mps == 0
        made[side] += 1
        record = MoveRecord(side, made[side], used, before, before - used, after_control)
        record.budget_ms = budgets[side].budget_of_move()
        moves.append(record)
    return moves


def write_search_log(path, moves):
    """One line per search of the game: the side, its move number, the
    clock it moved on, the budget, the time used and how long after the
    deadline the move came (negative: the search ended on its own
    before it)."""
    with open(path, "w") as f:
        f.write("side move  clock_ms budget_ms  used_ms  after_deadline_ms\n")
        for m in moves:
            f.write("%-4s %4d %9d %9s %8d %18s\n" % (
                m.side, m.number, m.clock_ms, "-" if m.budget_ms is None else m.budget_ms,
                m.used_ms, "-" if m.budget_ms is None else m.late_ms()))


def play_xboard_game(record, work, commands, display, openings, max_moves):
    """Plays one game under xboard in match mode (-mg 1) in the directory
    WORK: COMMANDS gives the white and black engine commands, RECORD (a
    GameRecord) its control, pondering and opening, and gets the result,
    the reason, a forfeit, the problems and the moves' clock figures."""
    record.dir = work
    tc = record.tc
    command = isolated_xboard(work, [
        "-noGUI", "-mg", "1",
        "-fcp", commands["w"], "-fd", work, "-scp", commands["b"], "-sd", work,
        *tc.xboard_flags(),
        "-sgf", os.path.join(work, "game.pgn"),
        "-debug", "-nameOfDebugFile", os.path.join(work, "debug.log"),
        "-autoCallFlag", "true", "-testClaims", "true",
        "-ponderNextMove", "true" if record.ponder else "false",
        "-lpf", os.path.abspath(openings), "-lpi", str(record.opening),
        *(["-adjudicateDrawMoves", str(tc.adjudication_moves(max_moves))] if max_moves else []),
        "-xexit"])
    env = dict(os.environ, DISPLAY=display)
    # A game cannot last longer than both clocks with a generous allowance.
    limit = 60 + 2 * 1.5 * tc.game_seconds(max_moves or 200)
    with open(os.path.join(work, "xboard.out"), "w") as out:
        try:
            subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=out,
                           stderr=subprocess.STDOUT, timeout=limit)
        except subprocess.TimeoutExpired:
            record.problems.append("no answer: xboard ran out of its %d s" % limit)
    game = read_pgn(os.path.join(work, "game.pgn"))
    if game is None:
        record.reason = "no game record"
        record.problems.append("crash: no game record")
    else:
        record.result, comment, _, _ = game
        ending, fault = classify(comment)
        record.reason = "%s {%s}" % (ending, comment)
        if fault:
            loser = {"1-0": "b", "0-1": "w"}.get(record.result)
            if loser:
                record.forfeit = (loser, ending)
            else:
                record.problems.append("%s {%s}" % (ending, comment))
    for problem in debug_log_problems(os.path.join(work, "debug.log")):
        cause = "illegal move" if "illegal" in problem else "crash"
        record.problems.append("%s: %s" % (cause, problem))
    record.moves = debug_log_moves(os.path.join(work, "debug.log"), tc)
    write_search_log(os.path.join(work, "searches.txt"), record.moves)
    return record
