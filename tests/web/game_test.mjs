// The page's game module (web/src/game.js) under node's test runner: the
// FENs it sets up or refuses, the moves it reads from the move field, the
// PGN it writes and reads, and the end of a game in words.
//
//     node --test tests/web/game_test.mjs
import {test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

// The module imports chess.js from the page's vendor folder; here it is
// read from web/node_modules.
const root = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const chessJs = path.join(root, "web", "node_modules", "chess.js", "dist", "esm", "chess.js");
const source = fs.readFileSync(path.join(root, "web", "src", "game.js"), "utf8")
    .replace("../vendor/chess.js/chess.js", chessJs);
const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "verdalo-game-")), "game.mjs");
fs.writeFileSync(copy, source);
const {Game, START_FEN, playableFen, sanFromSpanish} = await import(copy);

test("FENs set up, and those that cannot be played refused", () => {
  const cases = [
    // [text, the FEN set up or null]
    [START_FEN, START_FEN],
    ["4k3/8/8/8/8/8/4P3/4K3 w - -", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"],
    ["  4k3/8/8/8/8/8/4P3/4K3   b - - 3 40 ", "4k3/8/8/8/8/8/4P3/4K3 b - - 3 40"],
    ["8/8/8/8/8/8/8/8 w - - 0 1", null],                       // no kings
    ["4k3/8/8/8/8/8/8/3KK3 w - - 0 1", null],                  // two white kings
    ["4k2P/8/8/8/8/8/8/4K3 w - - 0 1", null],                  // a pawn on the last rank
    ["4k3/8/8/8/8/8/8/p3K3 b - - 0 1", null],                  // a pawn on the first rank
    ["4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1", null],                 // Black, not to move, in check
    [START_FEN.replace(/ 1$/, ""), null],                      // five fields
    ["rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", null],
    ["rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", null],
    ["no fen", null],
    ["", null],
  ];
  for (const [text, expected] of cases) assert.equal(playableFen(text), expected, text);
});

test("moves typed: coordinates in any case, SAN in English or Spanish letters", () => {
  const cases = [
    // [position, typed, spanish first, SAN played or null]
    [START_FEN, "e2e4", true, "e4"],
    [START_FEN, "E2E4", true, "e4"],
    [START_FEN, "Nf3", true, "Nf3"],
    [START_FEN, "Cf3", true, "Nf3"],
    [START_FEN, "g1f3", false, "Nf3"],
    [START_FEN, "e2e5", true, null],
    [START_FEN, "Nf4", true, null],
    [START_FEN, "xyz", true, null],
    // Re2: the king (Spanish) or the rook (English), as the page's language reads first.
    ["4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Rd1", true, "Kd1"],
    ["4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Rd1", false, "Rd1"],
    ["4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Tb1", true, "Rb1"],
    // Promotions: a queen unless the letter says otherwise (c, a, t as at the console).
    ["8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7a8", true, "a8=Q"],
    ["8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7a8c", true, "a8=N"],
    ["8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7a8t", true, "a8=R"],
    ["8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a8=C", true, "a8=N"],
    ["8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a8=N", false, "a8=N"],
    // Castling.
    ["r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true, "O-O"],
    ["r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", true, "O-O-O"],
  ];
  for (const [fen, typed, spanishFirst, expected] of cases) {
    const game = new Game(fen);
    const m = game.playText(typed, spanishFirst);
    assert.equal(m ? m.san : null, expected, `${typed} in ${fen}`);
    if (!m) assert.equal(game.fen(), fen, "a refused move changed the game");
  }
  assert.equal(sanFromSpanish("Dxd5+"), "Qxd5+");
  assert.equal(sanFromSpanish("exd5"), null);
});

test("the engine's position, its lines in SAN, and the PGN read back", () => {
  const game = new Game();
  for (const m of ["e4", "e5", "Nf3"]) assert.ok(game.playText(m));
  assert.equal(game.uciPosition(), "position startpos moves e2e4 e7e5 g1f3");
  assert.equal(game.sanLine(["b8c6", "f1b5", "a7a6"]), "2... Nc6 3. Bb5 a6");
  const pgn = game.pgn("White", "Black");
  const back = new Game();
  assert.ok(back.loadPgn(pgn));
  assert.equal(back.fen(), game.fen());
  const set = new Game("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  set.playText("e4");
  assert.match(set.uciPosition(), /^position fen 4k3\/8\/8\/8\/8\/8\/4P3\/4K3 w - - 0 1 moves e2e4$/);
  assert.match(set.pgn("a", "b"), /\[SetUp "1"\][\s\S]*\[FEN "4k3\/8\/8\/8\/8\/8\/4P3\/4K3 w - - 0 1"\]/);
  const kept = new Game();
  kept.playText("d4");
  assert.equal(kept.loadPgn("1. e4 e5 2. Ke3 Qh4 *"), false);
  assert.equal(kept.history().length, 1, "a bad PGN changed the game");
});

test("the end of a game and its result", () => {
  const cases = [
    ["R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "mate", "1-0"],
    ["7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "stalemate", "1/2-1/2"],
    ["4k3/8/8/8/8/8/8/4K3 w - - 0 1", "material", "1/2-1/2"],
    ["4k3/8/8/8/8/8/4R3/4K3 w - - 100 80", "fifty", "1/2-1/2"],
  ];
  for (const [fen, reason, result] of cases) assert.deepEqual(new Game(fen).end(), {reason, result}, fen);
  const game = new Game();
  for (let i = 0; i < 2; i++) for (const m of ["Nf3", "Nf6", "Ng1", "Ng8"]) game.playText(m);
  assert.deepEqual(game.end(), {reason: "repetition", result: "1/2-1/2"});
  assert.equal(new Game().end(), null);
});
