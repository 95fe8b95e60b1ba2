"""How the game tools pair their games: each opening is played twice with
the colours swapped, so that neither side's result leans on the opening,
and pondering goes on in every N-th pair. Used by tools/match.py,
tools/referee.py, tools/soak.py and tools/uci_match.py.
"""
from game_report import GameRecord


def opening_number(first_opening, pair_index, openings):
    """The opening (counted from 1) of the pair with that index (from 0),
    the list taken round from first_opening."""
    return (first_opening - 1 + pair_index) % openings + 1


def ponders(pair_number, every):
    """Whether the pair of that number (from 1) ponders: every N-th one, or
    none when every is 0."""
    return every > 0 and (pair_number - 1) % every == every - 1


def colour_pair(first_number, tc, ours, theirs, opening, ponder, one_player=None):
    """The two games of a pair, numbered from first_number: our engine OURS
    White in the first and Black in the second against THEIRS; when they
    are one player (by default: one engine) it plays both sides ("wb")."""
    if one_player is None:
        one_player = ours == theirs
    games = []
    for k, ours_white in enumerate((True, False)):
        side = "wb" if one_player else ("w" if ours_white else "b")
        white, black = (ours, theirs) if ours_white else (theirs, ours)
        games.append(GameRecord(first_number + k, tc, white, black, opening, ponder, side))
    return games
