"""The rules of chess for the game tools: positions from and to FEN, the
legal moves, making a move, and the end of a game (mate, stalemate, the
fifty-move rule, threefold repetition, insufficient material).

    python3 tools/chess_rules.py perft DEPTH [FEN]    count leaf positions

Plain and small rather than fast: a referee needs the legal moves of one
position a move. Its move counts are checked against the engine's own
perft in tests/referee (tools/referee.py --perft-check).

Squares are indices of a 10x12 mailbox (a1 = 21, h8 = 98), so that a step
off the board lands on a border square. Moves are written in the
coordinate form of the protocols: e2e4, e7e8q, castling as the king's move
(e1g1).
"""
import sys

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"

BORDER, EMPTY = "x", "."
KNIGHT_STEPS = (-21, -19, -12, -8, 8, 12, 19, 21)
KING_STEPS = (-11, -10, -9, -1, 1, 9, 10, 11)
BISHOP_STEPS = (-11, -9, 9, 11)
ROOK_STEPS = (-10, -1, 1, 10)
SLIDES = {"b": BISHOP_STEPS, "r": ROOK_STEPS, "q": BISHOP_STEPS + ROOK_STEPS}
# Castling: the right's letter, the king's from and to, the rook's from
# and to, the squares that must be empty, the squares the king crosses.
CASTLINGS = (("K", 25, 27, 28, 26, (26, 27), (25, 26, 27)),
             ("Q", 25, 23, 21, 24, (22, 23, 24), (25, 24, 23)),
             ("k", 95, 97, 98, 96, (96, 97), (95, 96, 97)),
             ("q", 95, 93, 91, 94, (92, 93, 94), (95, 94, 93)))
# A move from or to one of these squares takes the rights away.
RIGHTS_LOST = {25: "KQ", 21: "Q", 28: "K", 95: "kq", 91: "q", 98: "k"}


def square(name):
    return 21 + (ord(name[0]) - ord("a")) + 10 * (int(name[1]) - 1)


def square_name(sq):
    return "abcdefgh"[(sq - 21) % 10] + str((sq - 21) // 10 + 1)


def on_board(text):
    return len(text) == 2 and text[0] in "abcdefgh" and text[1] in "12345678"


def colour(piece):
    """'w', 'b' or None for an empty or border square."""
    if piece in (EMPTY, BORDER):
        return None
    return "w" if piece.isupper() else "b"


class IllegalFen(ValueError):
    pass


class Position:
    """A position with its side to move, castling rights, en-passant
    square and move counters."""

    def __init__(self, fen=START_FEN):
        self.board = [BORDER] * 120
        parts = fen.split()
        if len(parts) < 2:
            raise IllegalFen("too few fields: %r" % fen)
        ranks = parts[0].split("/")
        if len(ranks) != 8:
            raise IllegalFen("not eight ranks: %r" % fen)
        for r, text in enumerate(ranks):
            f = 0
            for ch in text:
                if ch.isdigit():
                    for _ in range(int(ch)):
                        if f > 7:
                            raise IllegalFen("rank too long: %r" % text)
                        self.board[21 + f + 10 * (7 - r)] = EMPTY
                        f += 1
                elif ch.lower() in "pnbrqk" and f <= 7:
                    self.board[21 + f + 10 * (7 - r)] = ch
                    f += 1
                else:
                    raise IllegalFen("bad rank: %r" % text)
            if f != 8:
                raise IllegalFen("rank of %d squares: %r" % (f, text))
        if parts[1] not in ("w", "b"):
            raise IllegalFen("side to move %r" % parts[1])
        self.side = parts[1]
        rights = parts[2] if len(parts) > 2 else "-"
        self.castling = "".join(c for c in "KQkq" if c in rights)
        # Rights whose king or rook is not at home are dropped.
        for right, king, _, rook, _, _, _ in CASTLINGS:
            k, r = ("K", "R") if right.isupper() else ("k", "r")
            if self.board[king] != k or self.board[rook] != r:
                self.castling = self.castling.replace(right, "")
        ep = parts[3] if len(parts) > 3 else "-"
        self.ep = square(ep) if on_board(ep) else None
        self.halfmoves = int(parts[4]) if len(parts) > 4 and parts[4].isdigit() else 0
        self.fullmove = int(parts[5]) if len(parts) > 5 and parts[5].isdigit() else 1
        kings = [self.board.count("K"), self.board.count("k")]
        if kings != [1, 1]:
            raise IllegalFen("kings %s: %r" % (kings, fen))
        if self.attacked(self.king(self.opponent()), self.side):
            raise IllegalFen("the side not to move is in check: %r" % fen)

    def copy(self):
        other = Position.__new__(Position)
        other.board = self.board[:]
        other.side, other.castling, other.ep = self.side, self.castling, self.ep
        other.halfmoves, other.fullmove = self.halfmoves, self.fullmove
        return other

    def opponent(self):
        return "b" if self.side == "w" else "w"

    def king(self, side):
        return self.board.index("K" if side == "w" else "k")

    def fen(self):
        rows = []
        for r in range(7, -1, -1):
            row, empty = "", 0
            for f in range(8):
                piece = self.board[21 + f + 10 * r]
                if piece == EMPTY:
                    empty += 1
                    continue
                if empty:
                    row += str(empty)
                    empty = 0
                row += piece
            rows.append(row + (str(empty) if empty else ""))
        return "%s %s %s %s %d %d" % ("/".join(rows), self.side, self.castling or "-",
                                      square_name(self.ep) if self.ep else "-",
                                      self.halfmoves, self.fullmove)

    def attacked(self, sq, by):
        """Whether side BY attacks square SQ."""
        b = self.board
        pawn, knight, king = ("P", "N", "K") if by == "w" else ("p", "n", "k")
        bishops, rooks = ("B", "Q") if by == "w" else ("b", "q"), \
            ("R", "Q") if by == "w" else ("r", "q")
        behind = -10 if by == "w" else 10
        if b[sq + behind - 1] == pawn or b[sq + behind + 1] == pawn:
            return True
        if any(b[sq + d] == knight for d in KNIGHT_STEPS):
            return True
        if any(b[sq + d] == king for d in KING_STEPS):
            return True
        for steps, attackers in ((BISHOP_STEPS, bishops), (ROOK_STEPS, rooks)):
            for d in steps:
                t = sq + d
                while b[t] == EMPTY:
                    t += d
                if b[t] in attackers:
                    return True
        return False

    def in_check(self, side=None):
        side = side or self.side
        return self.attacked(self.king(side), "b" if side == "w" else "w")

    def pseudo_moves(self):
        """(from, to, promotion) of every move by the rules of piece
        movement, own king's safety not yet tested."""
        b, us = self.board, self.side
        moves = []
        forward, start_rank, last_rank = (10, 1, 7) if us == "w" else (-10, 6, 0)
        for sq in range(21, 99):
            piece = b[sq]
            if colour(piece) != us:
                continue
            kind = piece.lower()
            if kind == "p":
                targets = []
                if b[sq + forward] == EMPTY:
                    targets.append(sq + forward)
                    if (sq - 21) // 10 == start_rank and b[sq + 2 * forward] == EMPTY:
                        targets.append(sq + 2 * forward)
                for t in (sq + forward - 1, sq + forward + 1):
                    if colour(b[t]) not in (None, us) or t == self.ep:
                        targets.append(t)
                for t in targets:
                    if (t - 21) // 10 == last_rank:
                        moves += [(sq, t, p) for p in "qrbn"]
                    else:
                        moves.append((sq, t, None))
            elif kind in ("n", "k"):
                for d in KNIGHT_STEPS if kind == "n" else KING_STEPS:
                    if b[sq + d] != BORDER and colour(b[sq + d]) != us:
                        moves.append((sq, sq + d, None))
            else:
                for d in SLIDES[kind]:
                    t = sq + d
                    while b[t] == EMPTY:
                        moves.append((sq, t, None))
                        t += d
                    if b[t] != BORDER and colour(b[t]) != us:
                        moves.append((sq, t, None))
        them = self.opponent()
        for right, king, king_to, _, _, empty, crossed in CASTLINGS:
            if right in self.castling and (right.isupper() == (us == "w")) \
                    and all(b[s] == EMPTY for s in empty) \
                    and not any(self.attacked(s, them) for s in crossed):
                moves.append((king, king_to, None))
        return moves

    def play(self, move):
        """The position after MOVE (from, to, promotion), legal or not."""
        frm, to, promotion = move
        after = self.copy()
        b = after.board
        piece = b[frm]
        capture = b[to] != EMPTY
        if piece.lower() == "p" and to == self.ep:
            b[to + (-10 if self.side == "w" else 10)] = EMPTY
            capture = True
        if piece.lower() == "k" and abs(to - frm) == 2:
            for _, king, king_to, rook, rook_to, _, _ in CASTLINGS:
                if king == frm and king_to == to:
                    b[rook_to], b[rook] = b[rook], EMPTY
        b[to], b[frm] = piece, EMPTY
        if promotion:
            b[to] = promotion.upper() if self.side == "w" else promotion
        after.ep = None
        if piece.lower() == "p" and abs(to - frm) == 20:
            after.ep = (frm + to) // 2
        for sq in (frm, to):
            for right in RIGHTS_LOST.get(sq, ""):
                after.castling = after.castling.replace(right, "")
        after.halfmoves = 0 if capture or piece.lower() == "p" else self.halfmoves + 1
        if self.side == "b":
            after.fullmove += 1
        after.side = self.opponent()
        return after

    def legal_moves(self):
        return [m for m in self.pseudo_moves() if not self.play(m).in_check(self.side)]

    def parse_move(self, text):
        """The legal move written TEXT (e2e4, e7e8q; e7e8 promotes to a
        queen), or None."""
        text = text.strip().lower()
        if len(text) not in (4, 5) or not on_board(text[:2]) or not on_board(text[2:4]):
            return None
        frm, to = square(text[:2]), square(text[2:4])
        promotion = text[4] if len(text) == 5 else None
        if promotion is not None and promotion not in "qrbn":
            return None
        legal = self.legal_moves()
        if promotion is None and (frm, to, "q") in legal:
            return (frm, to, "q")
        return (frm, to, promotion) if (frm, to, promotion) in legal else None

    def repetition_key(self):
        """What makes two positions the same for the repetition rule: the
        men, the side to move, the castling rights and an en-passant
        capture that can really be played."""
        ep = None
        if self.ep is not None and any(m[1] == self.ep and self.board[m[0]].lower() == "p"
                                       for m in self.legal_moves()):
            ep = self.ep
        return ("".join(self.board), self.side, self.castling, ep)

    def insufficient_material(self):
        """No sequence of legal moves can mate: kings alone, a king and
        one minor piece against a king, or bishops all on one colour."""
        men = [(sq, p) for sq, p in enumerate(self.board) if p not in (EMPTY, BORDER)
               and p.lower() != "k"]
        if any(p.lower() in "pqr" for _, p in men):
            return False
        if len(men) <= 1:
            return True
        if all(p.lower() == "b" for _, p in men):
            shades = {((sq - 21) // 10 + (sq - 21) % 10) % 2 for sq, _ in men}
            return len(shades) == 1
        return False


def move_text(move):
    frm, to, promotion = move
    return square_name(frm) + square_name(to) + (promotion or "")


class Game:
    """A game from a start position: its moves and the end by the rules."""

    def __init__(self, fen=START_FEN):
        self.start_fen = fen
        self.position = Position(fen)
        self.moves = []
        self.keys = [self.position.repetition_key()]

    def play(self, move):
        self.position = self.position.play(move)
        self.moves.append(move_text(move))
        self.keys.append(self.position.repetition_key())

    def repetitions(self):
        """How often the current position has stood on the board."""
        return self.keys.count(self.keys[-1])

    def outcome(self):
        """(result, reason) when the rules end the game now, else None."""
        pos = self.position
        if not pos.legal_moves():
            if pos.in_check():
                return ("0-1" if pos.side == "w" else "1-0",
                        "%s mates" % ("Black" if pos.side == "w" else "White"))
            return "1/2-1/2", "stalemate"
        if pos.insufficient_material():
            return "1/2-1/2", "insufficient material"
        if pos.halfmoves >= 100:
            return "1/2-1/2", "fifty-move rule"
        if self.repetitions() >= 3:
            return "1/2-1/2", "threefold repetition"
        return None


def perft(pos, depth):
    if depth == 0:
        return 1
    moves = pos.legal_moves()
    if depth == 1:
        return len(moves)
    return sum(perft(pos.play(m), depth - 1) for m in moves)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "perft":
        fen = " ".join(sys.argv[3:]) or START_FEN
        print(perft(Position(fen), int(sys.argv[2])))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
