#!/usr/bin/env python3
"""What the unit tests leave in the temporary folder.

    temp_folder.py clear DIR     before the unit tests: DIR, empty
    temp_folder.py check DIR     after them: DIR must still be empty
    temp_folder.py clear-wine    the same for the files that the Windows
    temp_folder.py check-wine    unit tests make in wine's temporary folder

On Linux the unit tests run with TMPDIR set to DIR, so whatever they
leave is there. A Windows program under wine takes the prefix's own
temporary folder (it sets TEMP itself), which other programs use too:
there the check looks for the names the unit tests make (the input
files of feed_stdin(), gtest's capture files).
"""
import fnmatch
import glob
import os
import shutil
import sys

WINE_NAMES = ["verdalo-stdin-*", "gtest_redir*", "gte*.tmp", "xboard_loop_input_*"]


def wine_folders():
    prefix = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
    return [d for pattern in ("drive_c/users/*/Temp", "drive_c/users/*/AppData/Local/Temp")
            for d in glob.glob(os.path.join(prefix, pattern)) if os.path.isdir(d)]


def ours(folder, names):
    return sorted(os.path.join(folder, f) for f in os.listdir(folder)
                  if names is None or any(fnmatch.fnmatch(f, n) for n in names))


def main(argv):
    if len(argv) == 3 and argv[1] in ("clear", "check"):
        folders, names = [argv[2]], None
        os.makedirs(argv[2], exist_ok=True)
    elif len(argv) == 2 and argv[1] in ("clear-wine", "check-wine"):
        folders, names = wine_folders(), WINE_NAMES
    else:
        print(__doc__)
        return 2
    left = [path for folder in folders for path in ours(folder, names)]
    if argv[1].startswith("clear"):
        for path in left:
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path, ignore_errors=True)
            else:
                os.remove(path)
        return 0
    for path in left:
        print("left behind: %s" % path)
    print("%d files left behind in %s" % (len(left), ", ".join(folders) or "no folder"))
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
