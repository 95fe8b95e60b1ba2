// The page: a game against the engine, or an analysis of the position on
// the board. It keeps the state (the game, whose side the person plays,
// the mode), asks the engine through the UCI client, and shows the result
// on the board and in the controls.
import {Board} from "./board.js";
import {Controls} from "./controls.js";
import {Engine} from "./engine.js";
import {Game, playableFen} from "./game.js";

const isolated = typeof SharedArrayBuffer !== "undefined" && self.crossOriginIsolated === true;

class Page {
  constructor() {
    this.controls = new Controls();
    this.game = new Game();
    this.board = new Board(document.getElementById("board"), (from, to) => this.boardMove(from, to));
    performance.mark("verdalo-board");
    this.analysing = false;
    this.epoch = 0;          // counts the changes of the game; a search of an old one is passed over
    this.result = null;      // {reason, result, loser?} once the game is over
    this.lines = [];         // the analysis lines: {info}
    this.chosenLine = -1;    // the line being stepped through
    this.step = 0;
    this.clock = null;       // {w, b, turnStart} in clock games
    this.controls.setLanguage(location.hash === "#en" ? "en" : "es");
  }

  get words() { return this.controls.words; }

  async start() {
    this.controls.status(this.words.loading);
    this.controls.wire(this.handlers());
    this.engine = new Engine(isolated);
    this.engine.onFailure = (why) => {
      this.controls.status("");
      this.controls.notice(`${this.words.engineFailed} (${why})`);
    };
    await this.engine.start();
    performance.mark("verdalo-readyok");
    const elo = this.engine.options.UCI_Elo || {min: 800, max: 1900};
    this.controls.setLevelRange(elo.min, elo.max);
    const cores = isolated ? Math.max(1, Math.min(navigator.hardwareConcurrency || 1,
                                                  (this.engine.options.Threads || {max: 1}).max)) : 1;
    this.controls.setThreads(cores);
    this.controls.threadsNote(isolated ? this.words.threadsOn(cores) : this.words.oneThread);
    this.newGame();
    document.body.dataset.ready = "true";
  }

  handlers() {
    return {
      new: () => this.newGame(),
      takeback: () => this.takeBack(),
      flip: () => this.board.flip(),
      analyse: () => this.setAnalysing(!this.analysing),
      move: (text) => this.typedMove(text),
      fen: (text) => this.setFen(text),
      showFen: () => this.controls.setFen(this.game.fen()),
      pgn: (text) => this.loadPgn(text),
      language: (code) => { this.controls.setLanguage(code); this.controls.setAnalysing(this.analysing); this.show(); },
      side: () => this.newGame(),
      level: () => this.changed(),
      time: () => this.newGame(),
      threads: () => this.changed(),
      lines: () => this.changed(),
      previous: () => this.stepLine(-1),
      next: () => this.stepLine(1),
      back: () => { this.chosenLine = -1; this.show(); },
    };
  }

  // ---- The game --------------------------------------------------------

  newGame(fen) {
    this.game = new Game(fen);
    this.result = null;
    const t = this.controls.time();
    this.clock = t.kind === "clock" ? {w: t.minutes * 60000, b: t.minutes * 60000, turnStart: performance.now()} : null;
    if (this.board.orientation() !== this.controls.side()) this.board.flip();
    if (this.engine) this.engine.send("ucinewgame");
    this.controls.notice("");
    this.changed();
  }

  takeBack() {
    // Back to the person's move: one move, or two when the engine has
    // answered.
    if (this.game.ply() === 0) return;
    this.game.takeBack();
    if (!this.analysing && this.game.turn() !== this.controls.side() && this.game.ply() > 0) this.game.takeBack();
    this.result = null;
    this.controls.notice("");
    this.changed();
  }

  boardMove(from, to) {
    if (this.result || !this.mayMove()) return false;
    const m = this.game.playSquares(from, to);
    if (!m) return false;
    this.moved(m);
    return true;
  }

  typedMove(text) {
    const field = this.controls.named("move");
    if (this.result || !this.mayMove()) {
      this.controls.notice(this.words.moveRefused(text));
      return;
    }
    const m = this.game.playText(text, this.controls.language === "es");
    if (!m) {
      this.controls.notice(this.words.moveRefused(text));
      return;
    }
    field.value = "";
    this.moved(m);
  }

  mayMove() { return this.analysing || this.game.turn() === this.controls.side(); }

  moved(m) {
    this.controls.notice("");
    this.chargeClock();
    this.changed();
  }

  setFen(text) {
    const fen = playableFen(text);
    if (!fen) {
      this.controls.notice(this.words.fenRefused);
      this.controls.named("fen").value = this.game.fen();
      return;
    }
    if (fen === this.game.fen()) return;
    this.newGame(fen);
    this.controls.notice(this.words.fenSet);
  }

  loadPgn(text) {
    const game = new Game();
    if (!text.trim() || !game.loadPgn(text)) {
      this.controls.notice(this.words.pgnRefused);
      this.show();
      return;
    }
    this.game = game;
    this.result = null;
    this.controls.notice(this.words.pgnLoaded);
    this.changed();
  }

  // ---- The clock -------------------------------------------------------

  chargeClock() {
    if (!this.clock) return;
    const mover = this.game.turn() === "w" ? "b" : "w";
    const now = performance.now();
    this.clock[mover] -= now - this.clock.turnStart;
    this.clock[mover] += this.controls.time().increment * 1000;
    this.clock.turnStart = now;
  }

  clockLeft(side) {
    if (!this.clock) return null;
    const running = this.game.turn() === side && !this.result && !this.analysing;
    return this.clock[side] - (running ? performance.now() - this.clock.turnStart : 0);
  }

  tick() {
    if (!this.clock) { this.controls.clocks(null); return; }
    const times = {w: this.clockLeft("w"), b: this.clockLeft("b")};
    this.controls.clocks(times, this.result || this.analysing ? null : this.game.turn());
    const side = this.game.turn();
    if (!this.result && !this.analysing && times[side] <= 0) {
      this.result = {reason: "flag", loser: side, result: side === "w" ? "0-1" : "1-0"};
      this.epoch++;
      if (this.engine) this.engine.stop();
      this.show();
    }
  }

  // ---- What follows a change -------------------------------------------

  // The game changed (or a setting): show it, and let the engine move or
  // analyse.
  // keepThinking leaves the engine's last thinking shown (after its move).
  // A search under way is passed over either way: a setting changed during
  // the engine's search starts it again under the new setting.
  changed(keepThinking = false) {
    this.epoch++;
    if (!keepThinking) this.lines = [];
    this.chosenLine = -1;
    if (!this.result) this.result = this.game.end();
    this.show();
    if (!this.engine) return;
    if (this.analysing) this.analyse();
    else if (!this.result && this.game.turn() !== this.controls.side()) this.engineMove();
    else if (this.engine.searching) this.engine.stop();
  }

  show() {
    const history = this.game.history();
    const last = history.length ? history[history.length - 1] : null;
    if (this.chosenLine >= 0) {
      this.board.show(this.game.fenAfter(this.steppedPv, this.step));
    } else {
      this.board.show(this.game.fen(), last);
    }
    this.controls.setFen(this.game.fen());
    this.controls.setPgn(this.pgn());
    this.board.allowInput(this.result || this.chosenLine >= 0 ? false : this.analysing ? null : this.controls.side());
    const w = this.words;
    let status;
    if (this.result) {
      status = this.result.reason === "flag" ? w.flag(this.result.loser)
             : this.result.reason === "mate" ? w.mate(this.result.result === "1-0" ? "w" : "b")
             : w[this.result.reason];
    } else if (this.analysing) status = w.analysing;
    else if (this.game.turn() === this.controls.side()) {
      const last = this.game.history().slice(-1)[0];
      status = last && last.san === this.lastEngineMove ? `${w.engineMoved(w.san(last.san))} ${w.yourMove}` : w.yourMove;
    } else status = w.thinking;
    this.controls.status(status);
    document.body.dataset.result = this.result ? this.result.reason : "";
    this.showThinking();
    this.tick();
  }

  pgn() {
    const engine = this.engine && this.engine.name ? this.engine.name : "Verdalo";
    const level = this.controls.level();
    const name = level && level.elo !== null ? `${engine} (Elo ${level.elo})` : engine;
    const you = this.words.you;
    const side = this.controls.side();
    return this.game.pgn(side === "w" ? you : name, side === "w" ? name : you, this.result ? this.result.result : "*");
  }

  // ---- The engine --------------------------------------------------------

  strengthOptions() {
    const level = this.controls.level();
    return level.elo === null ? [["UCI_LimitStrength", "false"]]
                              : [["UCI_LimitStrength", "true"], ["UCI_Elo", level.elo]];
  }

  async engineMove() {
    const epoch = this.epoch;
    const t = this.controls.time();
    let go;
    if (t.kind === "move") go = `go movetime ${t.seconds * 1000}`;
    else go = `go wtime ${Math.round(this.clockLeft("w"))} btime ${Math.round(this.clockLeft("b"))} winc ${t.increment * 1000} binc ${t.increment * 1000}`;
    const options = [["MultiPV", 1], ["Threads", this.controls.threads()], ...this.strengthOptions()];
    const best = await this.engine.go(this.game.uciPosition(), go, (info) => this.info(info, epoch), options);
    if (!best || epoch !== this.epoch || this.analysing || this.result) return;
    const m = this.game.playUci(best.move);
    if (!m) return;
    this.chargeClock();
    this.lastEngineMove = m.san;
    this.changed(true);
  }

  setAnalysing(on) {
    this.analysing = on;
    this.controls.setAnalysing(on);
    if (!on && this.engine.searching) this.engine.stop();
    if (this.clock) this.clock.turnStart = performance.now();
    this.changed();
  }

  async analyse() {
    const epoch = ++this.epoch;
    const options = [["MultiPV", this.controls.lines()], ["Threads", this.controls.threads()], ["UCI_LimitStrength", "false"]];
    if (this.game.end()) { if (this.engine.searching) this.engine.stop(); return; }
    // Without threads the engine cannot hear "stop" during a search: it
    // analyses for a few seconds at a time, and goes on from its tables.
    const go = this.engine.threaded ? "go infinite" : "go movetime 3000";
    const best = await this.engine.go(this.game.uciPosition(), go, (info) => this.info(info, epoch), options);
    if (best && this.analysing && epoch === this.epoch) this.analyse();
  }

  info(info, epoch) {
    if (epoch !== this.epoch || info.score === undefined || !info.pv.length) return;
    // The position searched: the line and the score's side are read from
    // it, also once the engine's move has been played.
    info.fen = this.game.fen();
    this.figures = info;
    this.lines[info.multipv - 1] = info;
    if (!this.analysing) this.lines.length = 1;
    this.showThinking();
  }

  scoreText(info) {
    const sign = info.fen.split(" ")[1] === "w" ? 1 : -1;
    if (info.scoreKind === "mate") return this.words.mateIn(sign * info.score);
    const pawns = sign * info.score / 100;
    const text = pawns.toLocaleString(this.controls.language, {minimumFractionDigits: 2, maximumFractionDigits: 2});
    return (pawns > 0 ? "+" : "") + text;
  }

  showThinking() {
    const w = this.words;
    const f = this.lines.length && this.figures ? this.figures : null;
    const figures = f ? `${w.depth} ${f.depth} · ${w.score} ${this.scoreText(f)} ${w.scoreSide} · ` +
                        `${(f.nps || 0).toLocaleString(this.controls.language)} ${w.nps}` : "";
    const texts = this.lines.filter(Boolean).map((l) => `${this.scoreText(l)}  ${w.san(this.game.sanLine(l.pv, l.fen))}`);
    this.controls.thinking(figures, texts, this.chosenLine, (i) => this.chooseLine(i));
    this.controls.showStepping(this.chosenLine >= 0);
  }

  // ---- Stepping through a line -------------------------------------------

  chooseLine(i) {
    if (!this.analysing || !this.lines[i]) return;
    this.chosenLine = i;
    this.steppedPv = this.lines[i].pv.slice();
    this.step = 1;
    this.show();
  }

  stepLine(by) {
    if (this.chosenLine < 0) return;
    this.step = Math.max(0, Math.min(this.steppedPv.length, this.step + by));
    this.show();
  }
}

const page = new Page();
window.verdaloPage = page;
setInterval(() => page.tick(), 250);
page.start();
