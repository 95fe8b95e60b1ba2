// The game: its moves, FEN and PGN, on chess.js, which knows the rules,
// SAN and PGN. A game starts from the start position or from a FEN, and
// the engine is told it as "position fen START moves ...".
import {Chess} from "../vendor/chess.js/chess.js";

export const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// In any case, as the console reads them (E2E4 too).
const COORDINATES = /^([a-h][1-8])([a-h][1-8])([qrbncatd]?)$/i;
// The console's promotion letters: caballo, alfil, torre, dama.
const PROMOTION = {c: "n", a: "b", t: "r", d: "q", q: "q", r: "r", b: "b", n: "n"};
// SAN with the Spanish letters of the men: Caballo, Alfil, Torre, Dama, Rey.
const SPANISH_MAN = {C: "N", A: "B", T: "R", D: "Q", R: "K"};

// The English SAN of a move written with Spanish letters (Cf3, Dxd5,
// e8=D), or null when it has none.
export function sanFromSpanish(text) {
  const english = text.replace(/^[CATDR]/, (c) => SPANISH_MAN[c])
                      .replace(/=([CATD])/, (_, c) => "=" + SPANISH_MAN[c]);
  return english === text ? null : english;
}

// Whether a FEN can be played: well formed (chess.js), one king a side,
// and the side that has just moved not in check.
export function playableFen(fen) {
  const fields = fen.trim().split(/\s+/);
  // Six fields, or the first four (the clocks then start afresh).
  if (fields.length === 4) fields.push("0", "1");
  if (fields.length !== 6) return null;
  const text = fields.join(" ");
  let chess;
  try {
    chess = new Chess(text);
  } catch (e) {
    return null;
  }
  const board = fields[0];
  if ((board.match(/K/g) || []).length !== 1 || (board.match(/k/g) || []).length !== 1) return null;
  if (/^[^/]*[pP]|[pP][^/]*$/.test(board)) return null;  // a pawn on the first or last rank
  const other = fields.slice();
  other[1] = fields[1] === "w" ? "b" : "w";
  other[3] = "-";
  try {
    if (new Chess(other.join(" ")).isCheck()) return null;
  } catch (e) {
    return null;
  }
  return chess.fen();
}

export class Game {
  constructor(fen = START_FEN) {
    this.start(fen);
    this.headers = {};
  }

  start(fen = START_FEN) {
    this.startFen = fen;
    this.chess = new Chess(fen);
  }

  fen() { return this.chess.fen(); }
  turn() { return this.chess.turn(); }  // "w" or "b"
  history() { return this.chess.history({verbose: true}); }
  ply() { return this.chess.history().length; }

  // Plays a move given as from, to and promotion letter; the move or null.
  playSquares(from, to, promotion = "q") {
    try {
      return this.chess.move({from, to, promotion});
    } catch (e) {
      return null;
    }
  }

  // Plays a typed move: coordinates as at the console (e2e4, e7e8c) or
  // SAN (Nf3, exd5, O-O), in English letters or Spanish (Cf3, Re2 for the
  // king); spanishFirst says which is read first where both could be
  // meant (Re2: a rook or the king). The move or null.
  playText(text, spanishFirst = false) {
    const t = text.trim();
    const m = COORDINATES.exec(t);
    if (m) {
      const from = m[1].toLowerCase(), to = m[2].toLowerCase();
      const piece = this.chess.get(from);
      const promotes = piece && piece.type === "p" && (to[1] === "8" || to[1] === "1");
      const letter = PROMOTION[m[3].toLowerCase()] || "q";
      try {
        return this.chess.move(promotes ? {from, to, promotion: letter} : {from, to});
      } catch (e) {
        return null;
      }
    }
    const spanish = sanFromSpanish(t);
    const readings = spanish === null ? [t] : spanishFirst ? [spanish, t] : [t, spanish];
    for (const san of readings) {
      try {
        return this.chess.move(san);
      } catch (e) {
        // not this reading
      }
    }
    return null;
  }

  // Plays a UCI move (e2e4, e7e8q).
  playUci(move) {
    return this.playSquares(move.slice(0, 2), move.slice(2, 4), move[4] || "q");
  }

  takeBack() { return this.chess.undo(); }

  // The command that gives the engine this game.
  uciPosition() {
    const moves = this.history().map((m) => m.from + m.to + (m.promotion || ""));
    const base = this.startFen === START_FEN ? "position startpos" : `position fen ${this.startFen}`;
    return moves.length ? `${base} moves ${moves.join(" ")}` : base;
  }

  // A UCI line in SAN, with move numbers, from this position or from fen.
  sanLine(uciMoves, fen = this.fen()) {
    const chess = new Chess(fen);
    const words = [];
    for (const u of uciMoves) {
      const number = chess.moveNumber();
      const white = chess.turn() === "w";
      let m;
      try {
        m = chess.move({from: u.slice(0, 2), to: u.slice(2, 4), promotion: u[4] || "q"});
      } catch (e) {
        break;
      }
      if (white) words.push(`${number}.`);
      else if (words.length === 0) words.push(`${number}...`);
      words.push(m.san);
    }
    return words.join(" ");
  }

  // The FEN after the first `count` moves of a UCI line.
  fenAfter(uciMoves, count) {
    const chess = new Chess(this.fen());
    for (const u of uciMoves.slice(0, count)) {
      try {
        chess.move({from: u.slice(0, 2), to: u.slice(2, 4), promotion: u[4] || "q"});
      } catch (e) {
        break;
      }
    }
    return chess.fen();
  }

  // How the game ended: null while it goes on, else {reason, result}
  // where reason is mate, stalemate, repetition, fifty or material.
  end() {
    const c = this.chess;
    if (c.isCheckmate()) return {reason: "mate", result: c.turn() === "w" ? "0-1" : "1-0"};
    if (c.isStalemate()) return {reason: "stalemate", result: "1/2-1/2"};
    if (c.isThreefoldRepetition()) return {reason: "repetition", result: "1/2-1/2"};
    if (c.isDrawByFiftyMoves()) return {reason: "fifty", result: "1/2-1/2"};
    if (c.isInsufficientMaterial()) return {reason: "material", result: "1/2-1/2"};
    return null;
  }

  // The PGN of the game with its headers and result.
  pgn(white, black, result = "*") {
    const c = new Chess(this.startFen);
    c.setHeader("Event", "Verdalo");
    c.setHeader("Date", new Date().toISOString().slice(0, 10).replace(/-/g, "."));
    c.setHeader("White", white);
    c.setHeader("Black", black);
    c.setHeader("Result", result);
    if (this.startFen !== START_FEN) {
      c.setHeader("SetUp", "1");
      c.setHeader("FEN", this.startFen);
    }
    for (const m of this.history()) c.move(m.san);
    return c.pgn();
  }

  // Loads a PGN game; false, keeping the game, when it cannot be read.
  loadPgn(text) {
    const c = new Chess();
    try {
      c.loadPgn(text);
    } catch (e) {
      return false;
    }
    const headers = c.getHeaders ? c.getHeaders() : c.header();
    const start = headers.FEN ? headers.FEN : START_FEN;
    const moves = c.history();
    this.start(start);
    for (const san of moves) this.chess.move(san);
    return true;
  }
}
