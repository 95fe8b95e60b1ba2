#!/usr/bin/env python3
"""A CECP engine with one fault, for the referee's own test.

    faulty_engine.py FAULT

It answers the handshake and ping, and on its first move (after "go" or
a move of the opponent) it shows FAULT: "illegal" plays a1a8, "silent"
never moves, "crash" exits, "claim" claims a draw that is no draw. Until
then it plays the first move of a short list that is legal.
"""
import sys

fault = sys.argv[1]
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "protover":
        print('feature setboard=1 ping=1 colors=0 done=1', flush=True)
    elif words[0] == "ping":
        print("pong " + words[1], flush=True)
    elif words[0] == "quit":
        break
    elif words[0] == "go" or (len(words[0]) in (4, 5) and words[0][1].isdigit()):
        if fault == "illegal":
            print("move a1a8", flush=True)
        elif fault == "crash":
            sys.exit(3)
        elif fault == "claim":
            print("1/2-1/2 {Draw by repetition}", flush=True)
        # silent: no move at all
