// The engine client: the engine runs in a Web Worker (the WebAssembly
// build of the same program the GUIs run) and this module speaks UCI to
// it, line by line, as a GUI does over a pipe. One search at a time: a new
// search first stops the one running and waits for its bestmove.

// Parses an "info" line into its fields; null for "info string" lines.
export function parseInfo(line) {
  const words = line.split(" ");
  if (words[0] !== "info" || words[1] === "string") return null;
  const info = {multipv: 1, pv: []};
  for (let i = 1; i < words.length; i++) {
    const w = words[i];
    if (w === "score") {
      info.scoreKind = words[++i];  // "cp" or "mate"
      info.score = Number(words[++i]);
      if (words[i + 1] === "lowerbound" || words[i + 1] === "upperbound") info.bound = words[++i];
    } else if (w === "pv") {
      info.pv = words.slice(i + 1);
      break;
    } else if (["depth", "seldepth", "multipv", "nodes", "nps", "time", "hashfull"].includes(w)) {
      info[w] = Number(words[++i]);
    } else if (w === "currmove") {
      info.currmove = words[++i];
    }
  }
  return info;
}

// Parses "option name N type T default D min A max B" into {name, type, ...}.
export function parseOption(line) {
  const m = /^option name (.+?) type (\S+)(?: default (.*?))?(?: min (-?\d+))?(?: max (-?\d+))?$/.exec(line);
  if (!m) return null;
  return {name: m[1], type: m[2], default: m[3],
          min: m[4] === undefined ? undefined : Number(m[4]),
          max: m[5] === undefined ? undefined : Number(m[5])};
}

export class Engine {
  // threaded: whether the page may share memory (the threads build).
  constructor(threaded, base = "./") {
    this.threaded = threaded;
    this.worker = new Worker(base + (threaded ? "verdalo.js" : "verdalo-single.js"));
    this.partial = "";
    this.waiters = [];      // {match, resolve}: the first line that matches resolves
    this.search = null;     // the running search: {onInfo, resolve}
    this.lineListeners = [];
    this.options = {};
    this.tickets = 0;       // counts the searches asked for
    this.onFailure = () => {};  // the engine could not start, or ended
    this.worker.onmessage = (e) => this.received(e.data);
    this.worker.onerror = (e) => {
      e.preventDefault();
      this.onFailure(e.message || "the engine's worker could not start");
    };
  }

  received(message) {
    if (message.err) console.warn("engine:", message.err);
    if (message.exit !== undefined) this.onFailure(`the engine ended (status ${message.exit})`);
    if (message.out === undefined) return;
    this.partial += message.out;
    let end;
    while ((end = this.partial.indexOf("\n")) >= 0) {
      const line = this.partial.slice(0, end);
      this.partial = this.partial.slice(end + 1);
      this.line(line);
    }
  }

  line(line) {
    this.lineListeners.forEach((f) => f(line));
    if (line.startsWith("bestmove") && this.search) {
      const s = this.search;
      this.search = null;
      const words = line.split(" ");
      s.resolve({move: words[1], ponder: words[3]});
    } else if (line.startsWith("info") && this.search) {
      const info = parseInfo(line);
      if (info) this.search.onInfo(info);
    }
    const i = this.waiters.findIndex((w) => w.match(line));
    if (i >= 0) this.waiters.splice(i, 1)[0].resolve(line);
  }

  send(line) {
    this.lineListeners.forEach((f) => f("> " + line));
    this.worker.postMessage(line + "\n");
  }

  waitFor(match) {
    return new Promise((resolve) => this.waiters.push({match, resolve}));
  }

  // The handshake: "uci" up to "uciok", with the options it announces;
  // then "isready" up to "readyok".
  async start() {
    const seen = (line) => {
      const o = parseOption(line);
      if (o) this.options[o.name] = o;
      if (line.startsWith("id name ")) this.name = line.slice(8);
      return line === "uciok";
    };
    this.send("uci");
    await this.waitFor(seen);
    await this.ready();
  }

  async ready() {
    this.send("isready");
    await this.waitFor((l) => l === "readyok");
  }

  setOption(name, value) {
    this.send(value === undefined ? `setoption name ${name}` : `setoption name ${name} value ${value}`);
  }

  // Stops the running search (if any) and waits for its bestmove.
  async stop() {
    if (!this.search) return;
    const done = new Promise((resolve) => {
      const s = this.search;
      const old = s.resolve;
      s.resolve = (r) => { old(r); resolve(r); };
    });
    this.send("stop");
    await done;
  }

  // Searches `position` (a "position ..." command) under `go` (a "go ..."
  // command); onInfo gets every parsed info line. Resolves with the
  // bestmove {move, ponder}.
  // `options` are [name, value] pairs set first, between the searches.
  // A search asked for while an earlier one is being stopped replaces it:
  // the earlier one then never starts and resolves with null.
  async go(position, go, onInfo = () => {}, options = []) {
    const ticket = ++this.tickets;
    await this.stop();
    if (ticket !== this.tickets) return null;
    for (const [name, value] of options) this.setOption(name, value);
    this.send(position);
    return new Promise((resolve) => {
      this.search = {onInfo, resolve};
      this.send(go);
    });
  }

  get searching() { return this.search !== null; }
}
