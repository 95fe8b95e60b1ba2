#!/usr/bin/env python3
"""Checks the shape of the tree from its #include lines:

- a layer includes only its own headers and those of the layers below it
  (platform, position, eval, search, interface, from the bottom up);
- no two files include each other, directly or through others: a file
  and its header count as one unit (name.cpp with name.h);
- no front end includes another's header: the console, the XBoard
  protocol and UCI share only what sits in files of their own.

    check_includes.py [ROOT]        # the tree above tests/ by default

It prints each fault and exits 1 when there is one.
"""
import os
import re
import sys

LAYERS = ["platform", "position", "eval", "search", "interface"]
# Each front end: its loop's unit and the units that are its own.
FRONT_ENDS = {
    "console": {"interface/console", "interface/console_output", "interface/level"},
    "xboard": {"interface/xboard", "interface/xboard_output"},
    "uci": {"interface/uci", "interface/ucicommand", "interface/ucioptions",
            "interface/uciposition", "interface/uciinput", "interface/ucireport",
            "interface/ucisession", "interface/ucitools"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(root):
    """Maps each unit ("folder/name") to the units its files include."""
    found = {}
    for layer in LAYERS:
        folder = os.path.join(root, layer)
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            unit = layer + "/" + stem
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            includes = found.setdefault(unit, set())
            for header in INCLUDE.findall(text):
                target = os.path.splitext(header)[0]
                if target != unit:
                    includes.add(target)
    return found


def layer_faults(graph):
    faults = []
    for unit, includes in sorted(graph.items()):
        level = LAYERS.index(unit.split("/")[0])
        for target in sorted(includes):
            top = target.split("/")[0]
            if top in LAYERS and LAYERS.index(top) > level:
                faults.append("%s includes %s, a layer above it" % (unit, target))
    return faults


def cycle_faults(graph):
    faults, state, stack = [], {}, []

    def visit(unit):
        state[unit] = "open"
        stack.append(unit)
        for target in sorted(graph.get(unit, ())):
            if target not in graph:
                continue
            if state.get(target) == "open":
                loop = stack[stack.index(target):] + [target]
                faults.append("a loop of includes: " + " -> ".join(loop))
            elif target not in state:
                visit(target)
        stack.pop()
        state[unit] = "done"

    for unit in sorted(graph):
        if unit not in state:
            visit(unit)
    return faults


def front_end_faults(graph):
    faults = []
    for name, own in sorted(FRONT_ENDS.items()):
        others = set().union(*(u for n, u in FRONT_ENDS.items() if n != name))
        for unit in sorted(own):
            for target in sorted(graph.get(unit, ()) & others):
                faults.append("the %s front end (%s) includes %s, another front end's" %
                              (name, unit, target))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    graph = units(root)
    faults = layer_faults(graph) + cycle_faults(graph) + front_end_faults(graph)
    for fault in faults:
        print(fault)
    print("%d units, %d faults" % (len(graph), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
