#!/usr/bin/env node
// The WebAssembly build's figures against the native program, measured in
// one run so that the machine's load falls on both alike:
//
//     node tools/web_speed.mjs [--rounds N] [--depth D] [--native PATH] [--web DIR]
//
// - bench nodes/s: the native verdalo-bench, the WebAssembly bench under
//   node, and the same in Chromium (a Web Worker of a cross-origin
//   isolated page), paired and alternating, with the ratios to native;
// - the page from a local server: when the board shows and when the
//   engine has answered readyok (from navigation start), and its size as
//   loaded, raw and gzipped;
// - in the page, 4 threads against 1: nodes/s of a 3 s search of the
//   start position, alternating.
// Build first: bash web/build.sh, and the native release build.
import {execFileSync, spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";
import {createRequire} from "node:module";

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), "..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const rounds = Number(option("--rounds", "3"));
const depth = option("--depth", "10");
const native = option("--native", path.join(root, "build", "release", "verdalo-bench"));
const web = path.resolve(option("--web", path.join(root, "build", "web")));
const threads = Number(option("--threads", "4"));
const puppeteer = createRequire(path.join(root, "web", "package.json"))("puppeteer-core");

const nps = (text) => Number((/Nodes\/second: (\d+)/.exec(text) || [])[1]);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function serve() {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(root, "web", "serve.mjs"), "--port", "0", "--root", web],
                        {stdio: ["ignore", "pipe", "inherit"]});
    child.stdout.on("data", (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve({child, url: m[0]});
    });
  });
}

const server = await serve();
process.on("exit", () => server.child.exitCode === null && server.child.kill());
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "verdalo-speed-"));
const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
                                        args: flags, userDataDir: profile, protocolTimeout: 600000});

// The bench in a Web Worker of the page; its output comes as messages.
async function chromiumBench(page) {
  return page.evaluate((depth) => new Promise((resolve) => {
    const worker = new Worker(`verdalo-bench.js?${depth}`);
    let text = "";
    worker.onmessage = (e) => {
      if (e.data.out) text += e.data.out;
      if (e.data.exit !== undefined || /Nodes\/second: \d+\n/.test(text)) { worker.terminate(); resolve(text); }
    };
  }), depth);
}

console.log(`machine: ${os.cpus().length} cores, load average ${os.loadavg().map((x) => x.toFixed(1)).join(" ")}`);
const page = await browser.newPage();
await page.goto(server.url, {waitUntil: "load"});
await page.waitForSelector("body[data-ready=true]");
const figures = {native: [], node: [], chromium: []};
for (let r = 0; r < rounds; r++) {
  figures.native.push(nps(execFileSync(native, [depth], {encoding: "utf8"})));
  figures.node.push(nps(execFileSync(process.execPath, [path.join(web, "verdalo-bench.js"), depth], {encoding: "utf8"})));
  figures.chromium.push(nps(await chromiumBench(page)));
  console.log(`round ${r + 1}: native ${figures.native[r]}, node ${figures.node[r]} (${(figures.node[r] / figures.native[r]).toFixed(2)}), ` +
              `chromium ${figures.chromium[r]} (${(figures.chromium[r] / figures.native[r]).toFixed(2)}) nodes/s`);
}
const ratio = (k) => median(figures[k].map((x, i) => x / figures.native[i])).toFixed(2);
console.log(`bench depth ${depth}, median of ${rounds}: node/native ${ratio("node")}, chromium/native ${ratio("chromium")}`);

// Load: a fresh page (no cache) from the local server.
const loads = [];
const sizes = new Map();
for (let r = 0; r < rounds; r++) {
  const p = await browser.newPage();
  await p.setCacheEnabled(false);
  p.on("response", (res) => {
    const u = new URL(res.url());
    if (u.hostname === "127.0.0.1") sizes.set(u.pathname, path.join(web, u.pathname === "/" ? "index.html" : u.pathname));
  });
  await p.goto(server.url, {waitUntil: "load"});
  await p.waitForSelector("body[data-ready=true]");
  loads.push(await p.evaluate(() => Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime]))));
  await p.close();
}
console.log(`page: board shown after ${median(loads.map((l) => l["verdalo-board"])).toFixed(0)} ms, ` +
            `readyok after ${median(loads.map((l) => l["verdalo-readyok"])).toFixed(0)} ms (median of ${rounds})`);
let raw = 0, gzipped = 0;
for (const file of sizes.values()) {
  if (!fs.existsSync(file)) continue;
  const body = fs.readFileSync(file);
  raw += body.length;
  gzipped += zlib.gzipSync(body, {level: 9}).length;
}
console.log(`page size as loaded: ${sizes.size} files, ${(raw / 1024).toFixed(0)} KiB raw, ${(gzipped / 1024).toFixed(0)} KiB gzipped`);

// Threads in the page: nodes/s of the engine the page runs.
async function pageNps(n) {
  return page.evaluate(async (n) => {
    const engine = window.verdaloPage.engine;
    let last = 0;
    await engine.go("position startpos", "go movetime 3000", (info) => { if (info.nps) last = info.nps; },
                    [["Threads", n], ["MultiPV", 1], ["UCI_LimitStrength", "false"], ["Clear Hash", undefined]]);
    return last;
  }, n);
}
const one = [], more = [];
for (let r = 0; r < rounds; r++) {
  one.push(await pageNps(1));
  more.push(await pageNps(threads));
  console.log(`round ${r + 1}: 1 thread ${one[r]}, ${threads} threads ${more[r]} nodes/s (${(more[r] / one[r]).toFixed(2)}x)`);
}
console.log(`in the page: ${threads} threads / 1 thread, median ${median(more.map((x, i) => x / one[i])).toFixed(2)}x`);

await browser.close();
server.child.kill();
fs.rmSync(profile, {recursive: true, force: true});
