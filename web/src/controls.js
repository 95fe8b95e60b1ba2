// The controls: each is found by its name attribute (which tests and
// scripts use too), labelled in the page's language, and reports what the
// person does to the page through the handlers it is given.
import {LANGUAGES, WORDS} from "./words.js";

// The levels' step below full strength, in UCI_Elo points.
export const LEVEL_STEP = 100;
export const TIMES = [
  {kind: "move", seconds: 1}, {kind: "move", seconds: 3}, {kind: "move", seconds: 10},
  {kind: "clock", minutes: 3, increment: 2}, {kind: "clock", minutes: 10, increment: 5},
];
export const DEFAULT_TIME = 1;
export const MOST_LINES = 5;

export class Controls {
  constructor(root = document) {
    this.root = root;
    this.language = "es";
    this.levels = [];  // {elo} per level, weakest first; elo null is full strength
  }

  named(name) { return this.root.querySelector(`[name="${name}"]`); }
  get words() { return WORDS[this.language]; }

  // Labels every control in the language (its data-word), and fills the
  // selects whose options have words.
  setLanguage(language) {
    this.language = language;
    document.documentElement.lang = language;
    const w = this.words;
    for (const e of this.root.querySelectorAll("[data-word]")) {
      const word = w[e.dataset.word];
      if (typeof word === "string") e.textContent = word;
    }
    document.title = w.title;
    const select = this.named("language");
    if (!select.options.length) {
      for (const [code, name] of Object.entries(LANGUAGES)) select.add(new Option(name, code));
    }
    select.value = language;
    this.fillLevels();
    this.fillTimes();
  }

  // The levels from the engine's UCI_Elo range: every step from the
  // weakest up to below the top, then full strength.
  setLevelRange(min, max) {
    this.levels = [];
    for (let elo = min; elo < max; elo += LEVEL_STEP) this.levels.push({elo});
    this.levels.push({elo: null});
    this.fillLevels();
    this.named("level").value = String(this.levels.length - 1);
  }

  fillLevels() {
    const select = this.named("level");
    const chosen = select.value;
    select.replaceChildren(...this.levels.map((l, i) =>
      new Option(l.elo === null ? this.words.fullStrength : this.words.elo(l.elo), String(i))));
    if (chosen) select.value = chosen;
  }

  fillTimes() {
    const select = this.named("time");
    const chosen = select.value || String(DEFAULT_TIME);
    select.replaceChildren(...TIMES.map((t, i) => new Option(
      t.kind === "move" ? this.words.perMove(t.seconds) : this.words.clock(t.minutes, t.increment),
      String(i))));
    select.value = chosen;
  }

  // Threads: 1 up to `most`; with `most` 1 the select is disabled.
  setThreads(most) {
    const select = this.named("threads");
    select.replaceChildren(...Array.from({length: most}, (_, i) => new Option(String(i + 1), String(i + 1))));
    select.value = "1";
    select.disabled = most <= 1;
    const lines = this.named("lines");
    lines.replaceChildren(...Array.from({length: MOST_LINES}, (_, i) => new Option(String(i + 1), String(i + 1))));
  }

  level() { return this.levels[Number(this.named("level").value)]; }
  time() { return TIMES[Number(this.named("time").value)]; }
  threads() { return Number(this.named("threads").value) || 1; }
  lines() { return Number(this.named("lines").value) || 1; }
  side() { return this.named("side").value; }

  // handlers: {new, takeback, flip, analyse, move(text), fen(text),
  // pgn(text), language(code), side, level, time, threads, lines,
  // previous, next, back}
  wire(handlers) {
    const click = (name, f) => this.named(name).addEventListener("click", f);
    click("new", () => handlers.new());
    click("takeback", () => handlers.takeback());
    click("flip", () => handlers.flip());
    click("analyse", () => handlers.analyse());
    click("previous", () => handlers.previous());
    click("next", () => handlers.next());
    click("back", () => handlers.back());
    this.root.querySelector(".move-form").addEventListener("submit", (e) => {
      e.preventDefault();
      const field = this.named("move");
      if (field.value.trim()) handlers.move(field.value.trim());
    });
    const fen = this.named("fen");
    fen.addEventListener("keydown", (e) => { if (e.key === "Enter") handlers.fen(fen.value); });
    fen.addEventListener("paste", () => setTimeout(() => handlers.fen(fen.value), 0));
    // Left without being set up, the field shows the position again (after
    // the click on "set" that may have taken the focus away has been seen).
    fen.addEventListener("blur", () => setTimeout(() => {
      if (document.activeElement !== fen) handlers.showFen();
    }, 300));
    click("setfen", () => handlers.fen(fen.value));
    const pgn = this.named("pgn");
    pgn.addEventListener("paste", () => setTimeout(() => handlers.pgn(pgn.value), 0));
    click("loadpgn", () => handlers.pgn(pgn.value));
    this.named("language").addEventListener("change", (e) => handlers.language(e.target.value));
    for (const name of ["side", "level", "time", "threads", "lines"])
      this.named(name).addEventListener("change", () => handlers[name]());
  }

  setFen(fen) {
    const field = this.named("fen");
    if (document.activeElement !== field) field.value = fen;
  }
  setPgn(pgn) { this.named("pgn").value = pgn; }
  status(text) { this.root.querySelector("#status").textContent = text; }
  notice(text) { this.root.querySelector("#notice").textContent = text; }
  threadsNote(text) { this.root.querySelector("#threads-note").textContent = text; }

  setAnalysing(on) {
    const b = this.named("analyse");
    b.dataset.word = on ? "stopAnalysis" : "analyse";
    b.textContent = on ? this.words.stopAnalysis : this.words.analyse;
    b.setAttribute("aria-pressed", String(on));
  }

  // The thinking: figures, then the lines (each {text}); chosen marks the
  // line being stepped through.
  thinking(figures, lines, chosen, onChoose) {
    const box = this.root.querySelector("#thinking");
    box.querySelector(".figures").textContent = figures;
    const list = box.querySelector(".lines");
    // The items stay and only their words change, so that a click on a
    // line is not lost while new lines come.
    while (list.children.length > lines.length) list.lastChild.remove();
    while (list.children.length < lines.length) {
      const item = document.createElement("li");
      const index = list.children.length;
      item.tabIndex = 0;
      item.addEventListener("click", () => this.onChooseLine(index));
      item.addEventListener("keydown", (e) => { if (e.key === "Enter") this.onChooseLine(index); });
      list.append(item);
    }
    this.onChooseLine = onChoose;
    lines.forEach((l, i) => {
      const item = list.children[i];
      if (item.textContent !== l) item.textContent = l;
      item.classList.toggle("chosen", i === chosen);
    });
  }
  showStepping(on) { this.root.querySelector(".step").hidden = !on; }

  clocks(times, running) {
    const box = this.root.querySelector(".clocks");
    box.hidden = times === null;
    if (times === null) return;
    const w = this.words;
    for (const side of ["w", "b"]) {
      const ms = Math.max(0, times[side]);
      const s = Math.ceil(ms / 1000);
      const e = box.querySelector(`[data-clock="${side}"]`);
      e.textContent = `${side === "w" ? w.clockWhite : w.clockBlack} ${Math.floor(s / 60)}:${String(s % 60).padStart(2, "0")}`;
      e.classList.toggle("running", side === running);
    }
  }
}
