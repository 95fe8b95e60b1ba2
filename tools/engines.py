"""The engines the game tools play, as the command that speaks CECP for
each: the command xboard starts (-fcp/-scp) and the one tools/referee.py
starts.

  verdalo     our engine (CECP), or with protocol "uci" our engine in UCI
              mode behind polyglot
  fairymax    Debian's Fairy-Max 5.0b (CECP)
  stockfish   Debian's Stockfish (UCI, behind polyglot), one thread
  phalanx, sjeng, hoichess   Debian's CECP engines
  gnuchess    its UCI mode behind polyglot (its own CECP mode often never
              answers)

A UCI engine gets a polyglot ini of its own in the game's directory, so
that nothing outside it is read or written.
"""
import os
import subprocess

from xboard_run import game_path, write_script

CECP_ENGINES = ("verdalo", "fairymax", "phalanx", "sjeng", "hoichess")
UCI_ENGINES = ("stockfish", "gnuchess")
NAMES = CECP_ENGINES + UCI_ENGINES


def speaks_uci(engine):
    """Whether the program at engine answers "uci" with "uciok"."""
    try:
        out = subprocess.run([engine], input="uci\nisready\nquit\n", capture_output=True,
                             text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return False
    return "uciok" in out


def polyglot_command(work, label, command, options=()):
    """The polyglot command that drives the UCI engine COMMAND, with its
    ini file written in WORK (one per engine label)."""
    ini = os.path.join(work, "polyglot-%s.ini" % label)
    with open(ini, "w") as f:
        f.write("[PolyGlot]\n")
        f.write("EngineCommand = %s\n" % command)
        f.write("EngineDir = %s\n" % work)
        f.write("EngineName = %s\n" % label)
        f.write("Book = false\n")
        f.write("Log = true\nLogFile = %s\n" % os.path.join(work, "polyglot-%s.log" % label))
        # A resignation or a draw claim is the referee's business.
        f.write("Resign = false\n")
        f.write("[Engine]\n")
        for name, value in options:
            f.write("%s = %s\n" % (name, value))
    return "%s %s" % (game_path("polyglot"), ini)


# The installed programs each engine needs, besides our own.
PROGRAMS = {
    "verdalo": [], "fairymax": ["fairymax"], "phalanx": ["phalanx"], "sjeng": ["sjeng"],
    "hoichess": ["hoichess"], "stockfish": ["stockfish", "polyglot"],
    "gnuchess": ["gnuchess", "polyglot"],
}


def check_installed(name, protocol="cecp"):
    """Ends the tool with a clear message at once when a program that
    engine NAME needs is missing, instead of leaving xboard to wait on an
    engine that cannot start."""
    if name not in PROGRAMS:
        raise SystemExit("unknown engine %s (known: %s)" % (name, ", ".join(NAMES)))
    for program in PROGRAMS[name] + (["polyglot"] if name == "verdalo" and protocol == "uci"
                                     else []):
        game_path(program)


def engine_command(name, work, verdalo, protocol="cecp", tag="", options=()):
    """The CECP command for engine NAME; VERDALO is the path of our
    program; PROTOCOL "uci" puts our engine behind polyglot. TAG tells
    apart the files of two engines of one name in one game. OPTIONS,
    (name, value) pairs, are UCI options that polyglot sets before the
    game: only engines behind polyglot take them."""
    options = list(options)
    if options and not (name in UCI_ENGINES or (name == "verdalo" and protocol == "uci")):
        raise SystemExit("%s takes no UCI options%s" % (
            name, " in CECP mode (--engine-protocol uci)" if name == "verdalo" else ""))
    if name == "verdalo":
        path = os.path.abspath(verdalo)
        if protocol == "uci":
            return polyglot_command(work, "verdalo-uci" + tag, path, options)
        return path
    if name == "fairymax":
        # Debian's Fairy-Max 5.0b often crashes on xboard's "computer"
        # command: a small filter keeps that line from it.
        script = os.path.join(work, "fairymax.sh")
        write_script(script, "#!/bin/sh\ngrep --line-buffered -v '^computer$' | exec %s\n"
                     % game_path("fairymax"))
        # The shell reads the script rather than the kernel executing it: a
        # game started beside this one may fork while the file is still
        # open for writing, and executing it then fails with "Text file busy".
        return "/bin/sh " + script
    if name in ("phalanx", "sjeng"):
        return game_path(name)
    if name == "hoichess":
        return game_path("hoichess") + " --xboard"
    if name == "stockfish":
        return polyglot_command(work, "stockfish" + tag, game_path("stockfish"),
                                [("Threads", "1"), ("Hash", "16")] + options)
    if name == "gnuchess":
        return polyglot_command(work, "gnuchess" + tag, game_path("gnuchess") + " --uci",
                                options)
    raise SystemExit("unknown engine %s (known: %s)" % (name, ", ".join(NAMES)))
