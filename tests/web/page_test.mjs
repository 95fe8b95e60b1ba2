// The page in headless Chromium, driven as a person drives it: Debian's
// chromium through puppeteer-core (its own browser download is not used).
//
//     node tests/web/page_test.mjs [--web DIR] [--out DIR]
//
// Serves build/web twice (with and without cross-origin isolation, as
// web/serve.mjs does), and checks: the page loads with no console error,
// no failed request and no request to another host; a whole game at the
// lowest level, the person's moves made by clicking and by typing (they
// are chosen by the same engine under node, at full strength); take back;
// new game; a FEN set up and bad FENs refused; the PGN read back with
// chess.js; analysis with k lines, stepped through; threads when
// isolated, one thread and the reason otherwise; English words. Keeps a
// screenshot of the game in progress in --out (build/web-test). Closes
// with 'N passed, N failed'.
import {spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {createRequire} from "node:module";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, "..", "..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const web = path.resolve(option("--web", path.join(root, "build", "web")));
const out = path.resolve(option("--out", path.join(root, "build", "web-test")));
fs.mkdirSync(out, {recursive: true});
fs.rmSync(path.join(out, "game.png"), {force: true});

const require = createRequire(path.join(root, "web", "package.json"));
const puppeteer = require("puppeteer-core");
const {Chess} = await import(path.join(root, "web", "node_modules", "chess.js", "dist", "esm", "chess.js"));

function browserPath() {
  for (const p of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (p && fs.existsSync(p)) return p;
  throw new Error("no chromium: install Debian's chromium or set CHROMIUM");
}

// ---- Servers and the browser --------------------------------------------

// Every server and engine this test starts ends with it, whatever fails.
const children = [];
process.on("exit", () => children.forEach((c) => c.exitCode === null && c.kill()));

function serve(extra, dir = web) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, "web", "serve.mjs"), "--port", "0", "--root", dir, ...extra],
                        {stdio: ["ignore", "pipe", "inherit"]});
    children.push(child);
    child.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve({child, url: m[0]});
    });
    child.on("exit", (code) => reject(new Error(`serve.mjs ended with ${code}`)));
  });
}

// The same engine under node: it chooses the person's moves.
class NodeEngine {
  constructor() {
    this.child = spawn(process.execPath, [path.join(web, "verdalo.js")], {stdio: ["pipe", "pipe", "inherit"]});
    children.push(this.child);
    this.buffer = "";
    this.waiting = null;
    this.child.stdout.on("data", (d) => {
      this.buffer += d;
      let end;
      while ((end = this.buffer.indexOf("\n")) >= 0) {
        const line = this.buffer.slice(0, end);
        this.buffer = this.buffer.slice(end + 1);
        if (this.waiting && this.waiting.match(line)) { const w = this.waiting; this.waiting = null; w.resolve(line); }
      }
    });
  }
  ask(text, match) {
    return new Promise((resolve) => { this.waiting = {match, resolve}; this.child.stdin.write(text); });
  }
  async bestMove(fen) {
    const line = await this.ask(`position fen ${fen}\ngo depth 5\n`, (l) => l.startsWith("bestmove"));
    return line.split(" ")[1];
  }
  quit() { this.child.stdin.end("quit\n"); }
}

let passed = 0, failed = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}
function expect(condition, what) { if (!condition) throw new Error(what); }

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "verdalo-chromium-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
const browser = await puppeteer.launch({executablePath: browserPath(), headless: true, args: flags,
                                        userDataDir: profile, protocolTimeout: 120000});
const isolated = await serve([]);
const plain = await serve(["--no-isolation"]);

// Opens the page and records what should never happen on it.
async function open(url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1200, height: 900});
  const faults = [];
  page.on("console", (m) => { if (m.type() === "error") faults.push("console error: " + m.text()); });
  page.on("pageerror", (e) => faults.push("page error: " + e.message));
  page.on("requestfailed", (r) => faults.push(`failed request: ${r.url()} ${r.failure().errorText}`));
  page.on("response", (r) => { if (r.status() >= 400) faults.push(`answer ${r.status()}: ${r.url()}`); });
  page.on("request", (r) => {
    const u = new URL(r.url());
    if (!["data:", "blob:"].includes(u.protocol) && u.hostname !== "127.0.0.1") faults.push("request to another host: " + r.url());
  });
  const started = Date.now();
  await page.goto(url, {waitUntil: "load"});
  await page.waitForSelector("body[data-ready=true]", {timeout: 30000});
  page.readyMs = Date.now() - started;
  page.faults = faults;
  return page;
}

const value = (page, name) => page.$eval(`[name="${name}"]`, (e) => e.value);
const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const fen = (page) => value(page, "fen");
async function select(page, name, v) { await page.select(`[name="${name}"]`, String(v)); }
async function click(page, name) { await page.click(`[name="${name}"]`); }

async function clickSquare(page, square) {
  const box = await (await page.$(`#board [data-square="${square}"]`)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// Types into a field as a person does: in the field first, then emptied.
async function fill(page, name, text) {
  await page.focus(`[name="${name}"]`);
  await page.$eval(`[name="${name}"]`, (e) => { e.value = ""; });
  await page.type(`[name="${name}"]`, text);
}

async function typeMove(page, move) {
  await fill(page, "move", move);
  await page.keyboard.press("Enter");
}

// Whether the board shows the men of the FEN field (its animations over).
function boardShowsFen() {
  const rows = document.querySelector('[name="fen"]').value.split(" ")[0].split("/");
  const men = [];
  rows.forEach((row, r) => {
    let file = 0;
    for (const c of row) {
      if (/\d/.test(c)) { file += Number(c); continue; }
      const colour = c === c.toUpperCase() ? "w" : "b";
      men.push(colour + c.toLowerCase() + "abcdefgh"[file] + (8 - r));
      file++;
    }
  });
  const shown = [...document.querySelectorAll("#board [data-piece][data-square]")]
      .map((x) => x.dataset.piece + x.dataset.square);
  return men.sort().join() === shown.sort().join();
}

// Waits until the game is over, or it is `side`'s move with the engine
// idle (the status says so) and the board showing the position.
async function waitTurn(page, side, words) {
  await page.waitForFunction((side, yours, shows) => {
    if (document.body.dataset.result) return true;
    const f = document.querySelector('[name="fen"]').value.split(" ");
    return f[1] === side && document.querySelector("#status").textContent.endsWith(yours) && eval(shows)();
  }, {timeout: 60000, polling: 50}, side, words, "(" + boardShowsFen.toString() + ")");
}
async function waitBoard(page) {
  await page.waitForFunction(boardShowsFen, {timeout: 10000, polling: 50});
}

const human = new NodeEngine();
await human.ask("uci\n", (l) => l === "uciok");

await check("loads isolated, Spanish labels, threads up to the cores", async () => {
  const page = await open(isolated.url);
  expect(await page.evaluate(() => self.crossOriginIsolated), "the page is not cross-origin isolated");
  expect(await text(page, '[name="new"]') === "Partida nueva", "the new-game button is not in Spanish");
  expect(await page.$eval("html", (e) => e.lang) === "es", "the page is not in Spanish");
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  const threads = await page.$$eval('[name="threads"] option', (o) => o.map((x) => x.value));
  const disabled = await page.$eval('[name="threads"]', (e) => e.disabled);
  expect(threads.length === Math.min(cores, 256) && (cores === 1 || !disabled), `threads ${threads.length} of ${cores} cores`);
  const levels = await page.$$eval('[name="level"] option', (o) => o.map((x) => x.textContent));
  expect(levels[0] === "Elo 800" && levels[levels.length - 1] === "Máxima fuerza" && levels.length >= 12,
         "levels: " + levels.join(", "));
  expect(page.faults.length === 0, page.faults.join("\n"));
  await page.close();
});

await check("not isolated: one thread, the page says why, the engine plays", async () => {
  const page = await open(plain.url);
  expect(!(await page.evaluate(() => self.crossOriginIsolated)), "isolated without the headers");
  expect(await page.$eval('[name="threads"]', (e) => e.disabled && e.value === "1"), "threads not held at 1");
  expect((await text(page, "#threads-note")).includes("Cross-Origin-Opener-Policy"), "no reason given");
  await select(page, "time", 0);
  await typeMove(page, "e4");
  await waitTurn(page, "w", "Le toca jugar.");
  expect((await fen(page)).split(" ")[1] === "w", "the engine did not answer");
  // Analysis in searches of a few seconds, one after the other.
  await select(page, "lines", 2);
  await click(page, "analyse");
  const depth = () => page.$eval("#thinking .figures", (e) => Number((/(\d+)/.exec(e.textContent) || [0, 0])[1]));
  await page.waitForFunction(() => document.querySelectorAll("#thinking .lines li").length === 2, {timeout: 20000});
  const searches = () => page.evaluate(() => window.verdaloPage.engine.tickets);
  const before = await searches();
  await page.waitForFunction((n) => window.verdaloPage.engine.tickets >= n + 2, {timeout: 20000}, before);
  expect(await depth() > 0 && (await page.$$("#thinking .lines li")).length === 2, "the analysis did not go on");
  await click(page, "analyse");
  await typeMove(page, "d4");
  await waitTurn(page, "w", "Le toca jugar.");
  expect(page.faults.length === 0, page.faults.join("\n"));
  await page.close();
});

await check("an engine that cannot start is said on the page", async () => {
  // The one-thread build without its module, as a host that lost a file.
  const broken = fs.mkdtempSync(path.join(os.tmpdir(), "verdalo-broken-"));
  fs.cpSync(web, broken, {recursive: true});
  fs.rmSync(path.join(broken, "verdalo-single.wasm"));
  const server = await serve(["--no-isolation"], broken);
  const p = await browser.newPage();
  try {
    await p.goto(server.url, {waitUntil: "load"});
    await p.waitForFunction(() => document.querySelector("#notice").textContent.includes("El motor no funciona"),
                            {timeout: 20000});
  } finally {
    await p.close();
    server.child.kill();
    fs.rmSync(broken, {recursive: true, force: true});
  }
});

const page = await open(isolated.url);
let finalPgn = null, finalFen = null, endReason = null;

await check("a whole game at the lowest level, by clicking and by typing", async () => {
  await select(page, "level", 0);
  await select(page, "time", 0);
  let plies = 0, typed = 0, clicked = 0;
  for (let turn = 0; turn < 300; turn++) {
    await waitTurn(page, "w", "Le toca jugar.");
    if (await page.evaluate(() => document.body.dataset.result)) break;
    const before = await fen(page);
    const move = await human.bestMove(before);
    const chess = new Chess(before);
    const m = chess.move({from: move.slice(0, 2), to: move.slice(2, 4), promotion: move[4] || "q"});
    if (turn % 2 === 0 && !m.promotion) {
      await clickSquare(page, m.from);
      await clickSquare(page, m.to);
      clicked++;
    } else {
      // Coordinates, English SAN, or SAN with the Spanish letters.
      const spanish = m.san.replace(/^[NBRQK]/, (c) => ({N: "C", B: "A", R: "T", Q: "D", K: "R"})[c])
                           .replace(/=([NBRQ])/, (_, c) => "=" + ({N: "C", B: "A", R: "T", Q: "D"})[c]);
      await typeMove(page, turn % 4 === 1 ? move : turn % 8 === 3 ? m.san : spanish);
      typed++;
    }
    await page.waitForFunction((b) => document.querySelector('[name="fen"]').value !== b, {timeout: 10000}, before)
        .catch(() => { throw new Error(`the move ${m.san} (${turn % 2 === 0 && !m.promotion ? "clicked" : "typed"}) was not played in ${before}`); });
    if (turn === 8) {
      await waitTurn(page, "w", "Le toca jugar.");
      await page.screenshot({path: path.join(out, "game.png")});
    }
    plies += 2;
  }
  endReason = await page.evaluate(() => document.body.dataset.result);
  if (!fs.existsSync(path.join(out, "game.png"))) await page.screenshot({path: path.join(out, "game.png")});
  expect(endReason, "the game did not end in 300 moves");
  const status = await text(page, "#status");
  const words = {mate: "Jaque mate", stalemate: "ahogado", repetition: "repetición", fifty: "cincuenta", material: "insuficiente"};
  expect(status.includes(words[endReason]), `status '${status}' for ${endReason}`);
  finalPgn = await value(page, "pgn");
  finalFen = await fen(page);
  expect(clicked > 3 && typed > 3, `clicked ${clicked}, typed ${typed}`);
  console.log(`     ended by ${endReason} after about ${plies} plies: ${status}`);
});

await check("the PGN reads back with chess.js, with its result", async () => {
  expect(finalPgn, "no game");
  const c = new Chess();
  c.loadPgn(finalPgn);
  expect(c.fen() === finalFen, `the PGN ends at ${c.fen()}, the page at ${finalFen}`);
  const result = c.getHeaders().Result;
  const expected = endReason === "mate" ? (c.turn() === "w" ? "0-1" : "1-0") : "1/2-1/2";
  expect(result === expected && finalPgn.trim().endsWith(expected), `result ${result}, expected ${expected}`);
});

await check("new game, take back, a typed move refused", async () => {
  // A new game during the engine's search, twice at once: the engine
  // answers the new game's first move.
  await typeMove(page, "c4");
  await page.$eval('[name="new"]', (e) => { e.click(); e.click(); });
  await waitTurn(page, "w", "Le toca jugar.");
  expect((await fen(page)).startsWith("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w"), "not the start");
  await typeMove(page, "e2e5");
  expect((await text(page, "#notice")).includes("e2e5"), "an illegal move was not refused");
  await typeMove(page, "Nf3");
  await waitTurn(page, "w", "Le toca jugar.");
  const afterOne = await fen(page);
  await clickSquare(page, "d2");
  await clickSquare(page, "d4");
  await waitTurn(page, "w", "Le toca jugar.");
  await click(page, "takeback");
  expect(await fen(page) === afterOne, "take back did not return to the person's move");
  await waitBoard(page);
  expect((await page.$$('#board [data-piece="wp"][data-square="d2"]')).length === 1, "the board does not show d2");
});

await check("playing Black: the engine opens, the board turned; flip", async () => {
  const a1Top = async () => {
    const a1 = await (await page.$('#board [data-square="a1"]')).boundingBox();
    const a8 = await (await page.$('#board [data-square="a8"]')).boundingBox();
    return a1.y < a8.y;
  };
  expect(!(await a1Top()), "White's side is not at the bottom");
  await select(page, "side", "b");
  await waitTurn(page, "b", "Le toca jugar.");
  expect((await fen(page)).split(" ")[1] === "b" && (await value(page, "pgn")).includes('[Black "Usted"]'),
         "the engine did not open the game for White");
  await page.waitForFunction(() => {
    const y = (s) => document.querySelector(`#board [data-square="${s}"]`).getBoundingClientRect().y;
    return y("a1") < y("a8");
  }, {timeout: 5000});
  await click(page, "flip");
  await page.waitForFunction(() => {
    const y = (s) => document.querySelector(`#board [data-square="${s}"]`).getBoundingClientRect().y;
    return y("a1") > y("a8");
  }, {timeout: 5000});
  await select(page, "side", "w");
  await waitTurn(page, "w", "Le toca jugar.");
  expect(!(await a1Top()), "White's side is not at the bottom again");
});

await check("a clock game at full strength, with the engine's thinking shown", async () => {
  const times = await page.$$eval('[name="time"] option', (o) => o.map((x) => x.textContent));
  await select(page, "level", (await page.$$('[name="level"] option')).length - 1);
  await select(page, "time", times.findIndex((t) => t.startsWith("Reloj")));
  expect(await page.$eval(".clocks", (e) => !e.hidden), "no clocks shown");
  await typeMove(page, "d4");
  await waitTurn(page, "w", "Le toca jugar.");
  const figures = await text(page, "#thinking .figures");
  expect(/Profundidad \d+ · Evaluación [+-]?\d+,\d\d \(a favor de las blancas/.test(figures) && figures.includes("nodos/s"),
         "thinking: " + figures);
  const line = await text(page, "#thinking .lines li");
  expect(/^[+-]?\d+,\d\d\s+1\.\.\. \S+/.test(line), "the line in SAN: " + line);
  const clocks = await page.$$eval(".clock", (c) => c.map((x) => x.textContent));
  expect(/^Blancas [23]:\d\d$/.test(clocks[0]) && /^Negras [23]:\d\d$/.test(clocks[1]), "clocks: " + clocks.join(", "));
  await select(page, "time", 0);
});

await check("a FEN set up; bad FENs refused, the game kept", async () => {
  const before = await fen(page);
  for (const bad of ["8/8/8/8/8/8/8/8 w - - 0 1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0",
                     "4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1", "no fen"]) {
    await fill(page, "fen", bad);
    await page.keyboard.press("Enter");
    const n = await text(page, "#notice");
    expect(n.includes("FEN"), `'${bad}' not refused: ${n}`);
    await page.click('[name="move"]');
    expect(await fen(page) === before, `the game changed after '${bad}'`);
  }
  const good = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
  await fill(page, "fen", good);
  await click(page, "setfen");
  await waitTurn(page, "w", "Le toca jugar.");
  expect(await fen(page) === good, "the FEN was not set up: " + await fen(page));
  await waitBoard(page);
  expect((await page.$$('#board [data-piece="wk"][data-square="e1"]')).length === 1, "the board does not show it");
});

await check("a PGN loaded", async () => {
  await page.$eval('[name="pgn"]', (e) => { e.value = '[Event "x"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n'; });
  await click(page, "loadpgn");
  const f = await fen(page);
  expect(f.startsWith("r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w"), "loaded to " + f);
  await page.$eval('[name="pgn"]', (e) => { e.value = "1. e4 e5 2. Ke3 Qh4 *"; });
  await click(page, "loadpgn");
  expect((await text(page, "#notice")).includes("PGN") && await fen(page) === f, "a bad PGN was not refused");
});

await check("analysis shows k lines, stepped through, on several threads", async () => {
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  await select(page, "threads", Math.min(4, cores));
  for (const k of [3, 1, 5]) {
    await select(page, "lines", k);
    if (k === 3) await click(page, "analyse");
    await page.waitForFunction((k) => document.querySelectorAll("#thinking .lines li").length === k &&
                                      /\d/.test(document.querySelector("#thinking .figures").textContent),
                               {timeout: 20000}, k);
  }
  // Settings changed faster than the engine stops (three in one task):
  // the last one holds.
  await page.$eval('[name="lines"]', (e) => {
    for (const k of ["2", "4", "3"]) { e.value = k; e.dispatchEvent(new Event("change")); }
  });
  await page.waitForFunction(() => document.querySelectorAll("#thinking .lines li").length === 3,
                             {timeout: 20000});
  const lines = await page.$$eval("#thinking .lines li", (l) => l.map((x) => x.textContent));
  expect(lines.every((l) => /[+-]?\d+[,.]\d\d|mate/.test(l) && /\d\.\s?\S/.test(l)), "lines: " + lines.join(" | "));
  const gameFen = await fen(page);
  await page.click("#thinking .lines li");
  const board = () => page.$$eval("#board [data-piece]", (p) => p.map((x) => x.dataset.piece + x.dataset.square).sort().join());
  const first = await board();
  await click(page, "next");
  await page.waitForFunction((f) => [...document.querySelectorAll("#board [data-piece]")].map((x) => x.dataset.piece + x.dataset.square).sort().join() !== f,
                             {timeout: 5000}, first);
  await click(page, "back");
  expect(await fen(page) === gameFen, "stepping changed the game");
  await click(page, "analyse");
  expect(page.faults.length === 0, page.faults.join("\n"));
});

await check("English words", async () => {
  await select(page, "language", "en");
  expect(await text(page, '[name="new"]') === "New game" && await page.$eval("html", (e) => e.lang) === "en", "not in English");
  const levels = await page.$$eval('[name="level"] option', (o) => o.map((x) => x.textContent));
  expect(levels[levels.length - 1] === "Full strength", "levels not in English");
  expect(page.faults.length === 0, page.faults.join("\n"));
});

await check("the network gone: threads still start, the engine analyses", async () => {
  isolated.child.kill();
  await new Promise((resolve) => isolated.child.on("exit", resolve));
  const cores = await page.evaluate(() => navigator.hardwareConcurrency);
  await select(page, "threads", cores);
  await select(page, "lines", 2);
  await click(page, "analyse");
  await page.waitForFunction(() => document.querySelectorAll("#thinking .lines li").length === 2 &&
                                   /\d/.test(document.querySelector("#thinking .figures").textContent),
                             {timeout: 20000});
  await click(page, "analyse");
  await typeMove(page, "a3");
  await waitTurn(page, "w", "Your move.");
  expect(page.faults.length === 0, page.faults.join("\n"));
});

console.log(`     screenshot: ${path.join(out, "game.png")}; the page was ready in ${page.readyMs} ms`);
human.quit();
await browser.close();
plain.child.kill();
fs.rmSync(profile, {recursive: true, force: true});
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
