#!/usr/bin/env python3
"""xboard games of the match tool are immune to the account's ~/.xboardrc
and leave it alone.

    settings_isolation_test.py ENGINE

In a private mount namespace, a copy-on-write layer (overlayfs on a tmpfs)
is mounted over the account's home directory (the one xboard finds through
the password file), and a ~/.xboardrc is written in it that would stop any
game ("-noChessProgram true") and break the parse (a cut-off option). One
short match.py game must then end soundly, the file must be unchanged
afterwards, and no other file may appear in the home directory. The account's real
home is never touched. Exit status 77 (skipped) where no mount namespace can
be had.
"""
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MATCH = os.path.join(HERE, "..", "..", "tools", "match.py")
BROKEN = ("; a settings file that a stale run left behind\n"
          "-noChessProgram true\n-usePolyglotBook true\n-polyglotBook \"/nonexistent.bin\"\n"
          "-firstChessProgramNames {fairymax\n\"Fruit 2.1\" -fcp fru")


def inside(engine):
    home = pwd.getpwuid(os.getuid()).pw_dir
    layer = tempfile.mkdtemp(prefix="xboardrc-test-")
    subprocess.run(["mount", "-t", "tmpfs", "none", layer], check=True)
    upper, work = os.path.join(layer, "upper"), os.path.join(layer, "work")
    os.mkdir(upper)
    os.mkdir(work)
    subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                    "lowerdir=%s,upperdir=%s,workdir=%s" % (home, upper, work), home], check=True)
    rc = os.path.join(home, ".xboardrc")
    with open(rc, "w") as f:
        f.write(BROKEN)
    game = subprocess.run([sys.executable, MATCH, "--engine", engine, "--opponent", "fairymax",
                           "--games", "1", "--jobs", "1", "--tc", "40/5", "--max-moves", "12",
                           "--strict"], stdin=subprocess.DEVNULL)
    with open(rc) as f:
        unchanged = f.read() == BROKEN
    if not unchanged:
        print("the game changed %s" % rc)
    if os.listdir(upper) != [".xboardrc"]:
        print("the game left files in the home directory: %s" % os.listdir(upper))
        unchanged = False
    subprocess.run(["umount", home])
    subprocess.run(["umount", layer])
    os.rmdir(layer)
    return 0 if game.returncode == 0 and unchanged else 1


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        return inside(sys.argv[2])
    engine = os.path.abspath(sys.argv[1])
    unshare = shutil.which("unshare")
    if not unshare or subprocess.run([unshare, "-m", "true"], stderr=subprocess.DEVNULL).returncode:
        print("no private mount namespace here: skipped")
        return 77
    return subprocess.run([unshare, "-m", "--propagation", "private", sys.executable,
                           os.path.abspath(__file__), "--inside", engine]).returncode


if __name__ == "__main__":
    sys.exit(main())
