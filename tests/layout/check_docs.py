#!/usr/bin/env python3
"""The documents name only what exists: every relative link and every path
of the source tree that README.md, CONTRIBUTING.md and docs/*.md give
exists (a path that git ignores is a product, not checked); every program
they name in a build folder is a program the build makes; every option
they give to a tool (tools/NAME.py) is in its --help, and every option of
a built program is in the sources. And the commands they give write
nothing outside the checkout: xboard runs with -saveSettingsOnExit false,
and nothing is written to an absolute path or the home folder.

    check_docs.py SOURCE_DIR
"""
import glob
import os
import re
import subprocess
import sys

TOP_DIRS = ("tools", "tests", "docs", "web", "interface", "position", "eval", "search",
            "platform", "cmake", ".githooks", ".ci")
PATH = re.compile(r"(?<![\w./$-])(?:\./)?((?:%s)/[\w./<>*-]*)" % "|".join(re.escape(d) for d in TOP_DIRS))
BUILT = re.compile(r"(?<![\w./-])(?:\./)?build/[\w.-]+/(?:tests/)?([\w.-]+)")
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
SPAN = re.compile(r"`([^`]+)`")
FLAG = re.compile(r"(?<![\w-])(--[a-z][\w-]*)")
TOOL = re.compile(r"^python3 (tools/[\w.]+)")
PROGRAM = re.compile(r"^(?:\./)?build/[\w.-]+/(?:tests/)?([\w.-]+)")
PLACEHOLDER = re.compile(r"<[^>]*>|NAME|DIR|\*")


class Checker:
    def __init__(self, root):
        self.root = root
        self.faults = []
        self.helps = {}
        self.targets = self.build_targets()
        self.sources = "".join(open(f, errors="replace").read()
                               for d in ("interface", "tools", "tests/windows")
                               for f in glob.glob(os.path.join(root, d, "*.cpp")))

    def build_files(self):
        """The CMake files of the source tree. The walk leaves out the build
        folders (a wine prefix and fuzz corpora hold many thousands of
        files), the npm packages and git's own folder."""
        for top, dirs, files in os.walk(self.root):
            dirs[:] = [d for d in dirs if d not in ("build", "node_modules", ".git")]
            for name in files:
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    yield os.path.join(top, name)

    def build_targets(self):
        names = {"verdalo", "verdalo-win32"}
        for f in self.build_files():
            names.update(re.findall(r"(?:add_executable|verdalo_program)\(([\w-]+)", open(f).read()))
        for f in glob.glob(os.path.join(self.root, "tests", "unit", "*_test.cpp")):
            names.add(os.path.basename(f)[:-4])
        return names

    def fault(self, doc, text):
        self.faults.append("%s: %s" % (os.path.relpath(doc, self.root), text))

    def tool_help(self, tool):
        if tool not in self.helps:
            p = subprocess.run([sys.executable, os.path.join(self.root, tool), "--help"],
                               capture_output=True, text=True, timeout=60, cwd=self.root)
            self.helps[tool] = p.stdout if p.returncode == 0 else None
        return self.helps[tool]

    def ignored(self, path):
        """Whether git ignores the path: a product of a build or a tool
        (web/node_modules), not a file of the tree."""
        # (A folder's pattern, "dir/", matches the path as a folder.)
        return any(subprocess.run(["git", "-C", self.root, "check-ignore", "-q", p],
                                  capture_output=True).returncode == 0
                   for p in (path.rstrip("/"), path.rstrip("/") + "/"))

    def check_path(self, doc, path):
        path = path.rstrip(".,;:)")
        if self.ignored(path):
            return
        pattern = PLACEHOLDER.sub("*", path)
        if PLACEHOLDER.search(path):
            if not glob.glob(os.path.join(self.root, pattern)):
                self.fault(doc, "no file matches %s" % path)
        elif not os.path.exists(os.path.join(self.root, path)):
            self.fault(doc, "%s does not exist" % path)

    def check_program(self, doc, name):
        name = name.rstrip(".,;:)")
        name = re.sub(r"\.(exe|js|wasm)$", "", name)
        if (name.startswith("verdalo") or name.endswith("_test")) and name not in self.targets:
            self.fault(doc, "the build makes no program %s" % name)

    def check_flags(self, doc, owner, flags):
        """owner: a tool's path or a built program's name."""
        for flag in flags:
            if owner.startswith("tools/"):
                text = self.tool_help(owner)
                if text is None:
                    self.fault(doc, "%s --help fails" % owner)
                    return
                if not re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(flag), text):
                    self.fault(doc, "%s has no option %s" % (owner, flag))
            elif owner.startswith("verdalo") and flag not in self.sources:
                self.fault(doc, "%s has no option %s" % (owner, flag))

    def check_command(self, doc, command, current):
        """A command line or code span; returns the tool or program it
        names first, if any, else the current one."""
        m = TOOL.match(command)
        owner = m.group(1) if m else None
        if not owner and len(command.split()) > 1:
            m = PROGRAM.match(command)
            owner = m.group(1) if m else None
        if owner and PLACEHOLDER.search(owner):
            return current
        flags = FLAG.findall(command)
        if owner:
            # A tool's option values may name programs: the options are
            # the tool's own.
            self.check_flags(doc, owner, flags)
            return owner
        if command.startswith("--") and current:
            self.check_flags(doc, current, flags)
        return current

    def check_writes(self, doc, command):
        words = command.split()
        if len(words) > 1 and os.path.basename(words[0]) == "xboard" and \
                "-saveSettingsOnExit false" not in command:
            self.fault(doc, "xboard without -saveSettingsOnExit false: %s" % command)
        for target in re.findall(r"(?:^|\s)>>?\s*(\S+)", command):
            target = target.strip("\"'")
            if target != "/dev/null" and re.match(r"(/|~|\$HOME|\$\{HOME\})", target):
                self.fault(doc, "writes outside the checkout: %s" % command)

    def check_doc(self, doc):
        text = open(doc).read()
        here = os.path.dirname(doc)
        for target in LINK.findall(text):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            if not os.path.exists(os.path.join(here, target.split("#")[0])):
                self.fault(doc, "link to %s, which does not exist" % target)
        for path in PATH.findall(text):
            self.check_path(doc, path)
        for name in BUILT.findall(text):
            self.check_program(doc, name)
        # Code blocks: each command, its continued lines joined.
        blocks, prose = [], []
        for para in re.split(r"\n\s*\n", text):
            lines = para.split("\n")
            if all(l.startswith("    ") or not l.strip() for l in lines):
                blocks.append("\n".join(l[4:] for l in lines))
            else:
                prose.append(para)
        for block in blocks:
            for command in re.sub(r"\\\n\s*", " ", block).split("\n"):
                command = command.strip()
                self.check_command(doc, command, None)
                self.check_writes(doc, command)
        # Code spans in prose: an option span belongs to the tool the
        # paragraph named last.
        for para in prose:
            current = None
            for span in SPAN.findall(para.replace("\n", " ")):
                current = self.check_command(doc, span.strip(), current)
                self.check_writes(doc, span.strip())


def main():
    root = os.path.abspath(sys.argv[1])
    checker = Checker(root)
    docs = [os.path.join(root, "README.md"), os.path.join(root, "CONTRIBUTING.md")]
    docs += sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    for doc in docs:
        if not os.path.exists(doc):
            checker.faults.append("%s is missing" % os.path.relpath(doc, root))
            continue
        checker.check_doc(doc)
    for f in dict.fromkeys(checker.faults):
        print("FAIL: " + f)
    if checker.faults:
        return 1
    print("documents: %d checked, every name exists" % len(docs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
