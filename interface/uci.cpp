// The UCI front end: the handshake and options, positions with their
// moves, and searches under the interface's limits with their "info" and
// "bestmove" lines. While a search runs the loop still listens: "isready"
// is answered at once, "stop", "ponderhit" and "quit" act at once, and any
// other line waits for the search to end.
#include "interface/uci.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "eval/evaluate.h"
#include "interface/bench.h"
#include "interface/display.h"
#include "interface/engine.h"
#include "interface/mode.h"
#include "interface/session.h"
#include "interface/timecontrol.h"
#include "interface/tuning.h"
#include "interface/ucicommand.h"
#include "interface/ucioptions.h"
#include "interface/uciposition.h"
#include "platform/platform.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/lines.h"
#include "search/report.h"
#include "search/search.h"
#include "search/strength.h"
#include "search/think.h"
#include "search/threads.h"
#include "search/tt.h"

static constexpr const char* ENGINE_NAME = interface_tuning.uci_name;

// The longest line read; a game of several thousand moves fits.
static constexpr size_t MAX_LINE = 1 << 20;
// One read of standard input takes at most this much: a long line comes
// in a few reads, and the block stays small enough for a console, which
// older Windows versions refuse to read into a large buffer.
static constexpr size_t READ_BLOCK = 1 << 14;
// currmove lines come at most this often.
static constexpr int CURRMOVE_INTERVAL_MS = 1000;

static UciSettings settings;
static UciPosition current_position;

// ---- Input -------------------------------------------------------------

static std::string pending;               // bytes read and not yet served
static bool input_ended = false;          // the interface closed the input
static bool skipping_long_line = false;   // the rest of an overlong line is dropped
static std::deque<std::string> deferred;  // lines that came during a search

static void say(const std::string& text) {
    std::printf("info string %s\n", text.c_str());
    std::fflush(stdout);
}

// Takes in one read of standard input. A line that grows past MAX_LINE
// is dropped, up to its line end.
static void read_more() {
    static size_t open_line = 0;  // bytes of pending after its last line end
    static char chunk[READ_BLOCK];
    // The console loop read "uci" through the stdin stream, which may have
    // taken in lines after it: those come first, without a read.
    const int held = input_buffered();
    const int got = held > 0
                        ? static_cast<int>(std::fread(
                              chunk, 1, std::min(sizeof chunk, static_cast<size_t>(held)), stdin))
                        : read_input(chunk, sizeof chunk);
    if (got <= 0) {
        input_ended = true;
        open_line = 0;
        return;
    }
    for (int i = 0; i < got; i++) {
        if (skipping_long_line) {
            if (chunk[i] == '\n') skipping_long_line = false;
            continue;
        }
        pending += chunk[i];
        open_line = chunk[i] == '\n' ? 0 : open_line + 1;
        if (open_line > MAX_LINE) {
            pending.resize(pending.size() - open_line);
            open_line = 0;
            skipping_long_line = true;
            say("a line longer than " + std::to_string(MAX_LINE) + " bytes is ignored");
        }
    }
}

// next_line() hands out the next line of input. With wait it blocks until
// one is there; without, it only reads what has already arrived. False
// when there is no line (at the end of the input, for good).
static bool next_line(std::string& line, bool wait) {
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line.assign(pending, 0, end);
            pending.erase(0, end + 1);
            return true;
        }
        if (input_ended) {
            // A last line without its line end still counts.
            if (pending.empty()) return false;
            line.swap(pending);
            pending.clear();
            return true;
        }
        if (!wait && !protocol_input_waiting()) return false;
        read_more();
    }
}

[[noreturn]] static void quit() { engine_quit(); }

// ---- The search and its reports ----------------------------------------

static SearchPlan plan;
static int32_t go_start_ms;           // when "go" came
static int32_t last_currmove_ms;      // when the last currmove line went
static bool stop_asked;               // "stop" (or a line that means it) came
static std::vector<FromTo> shown_pv;  // the variation of the last line shown
static int shown_best_from, shown_best_to;

static int32_t elapsed_ms() { return ms_since(go_start_ms, now_ms()); }

// Permille of the transposition table in use, from its first thousand
// entries (the table has no ages: an entry once written stays in use).
static int hashfull() {
    const int sample = tt_entries < 1000 ? tt_entries : 1000;
    int used = 0;
    for (int i = 0; i < sample; i++)
        if (unpack_tt_data(tt[i].slot.raw_data()).bound != 0) used++;
    return sample > 0 ? used * 1000 / sample : 0;
}

// legal_follow_up() finds the legal move from, to in the position on the
// board (a promotion becomes a queen, as the search's own do) and gives
// its index, or -1. It generates at the current ply, above the root list.
static int legal_follow_up(Worker& w, int from, int to) {
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        const Move& m = w.pos.move_list[i];
        if (m.from != from || m.to != to || (m.promotion != 0 && m.promotion != QUEEN)) continue;
        make_move(w.pos, i);
        const bool legal = position_legal(w.pos);
        unmake_move(w.pos);
        return legal ? i : -1;
    }
    return -1;
}

// The longest variation shown: the generator may work no higher than
// ply MAX_PLY - 2, and each move shown is generated a ply above the last.
static constexpr int MAX_SHOWN_PV = MAX_PLY - 3;

// Whether the position on the board came up before in the variation or
// the game since the last capture or pawn move.
static bool repeats_earlier(Worker& w) {
    const int first = std::max(w.pos.game_ply - w.pos.fifty_count, 0);
    for (int i = first; i < w.pos.game_ply; i++)
        if (w.pos.game_history[i].key_lo == static_cast<int32_t>(w.pos.key_lo) &&
            w.pos.game_history[i].key_hi == static_cast<int32_t>(w.pos.key_hi))
            return true;
    return false;
}

// pv_text() plays the variation through on the board, above the root
// list, and gives the moves that are legal in turn; the first one that is
// not (a variation row can hold an old line's end) ends it. A variation
// that the table's cut-offs left shorter than the iteration's depth goes
// on with the table's moves, each checked legal, until a position
// repeats or the table has no move.
static std::string pv_text(Worker& w, const std::vector<FromTo>& pv, int depth) {
    std::string text;
    const int root_ply = w.pos.ply;
    w.pos.ply = 1;
    int made = 0;
    auto show = [&](int i) {
        text += (made ? " " : "") + uci_move_text(w.pos.move_list[i]);
        make_move(w.pos, i);
        made++;
    };
    for (const FromTo& step : pv) {
        if (made >= MAX_SHOWN_PV) break;
        const int i = legal_follow_up(w, step.from, step.to);
        if (i < 0) break;
        show(i);
    }
    const int longest = std::min(depth, MAX_SHOWN_PV);
    while (made > 0 && made < longest && !repeats_earlier(w)) {
        TtData e;
        const int i = tt_probe(w.pos, e) && e.move_from != 0
                          ? legal_follow_up(w, e.move_from, e.move_to)
                          : -1;
        if (i < 0) break;
        show(i);
    }
    while (made-- > 0) unmake_move(w.pos);
    w.pos.ply = root_ply;
    return text;
}

// Copies the root's variation row as it stands.
static void keep_pv(Worker& w) {
    shown_pv.clear();
    for (int i = 0; i < MAX_PLY && w.order.pv_table[0][i].from != 0; i++)
        shown_pv.push_back(w.order.pv_table[0][i]);
}

// One "info" line of a search result; line is the rank of a line of a
// search of several (shown as "multipv"), 0 for the ordinary search.
static void print_info(Worker& w, int depth, int score, const char* bound,
                       const std::vector<FromTo>& pv, int line = 0) {
    const int32_t ms = elapsed_ms();
    const long long total = searched_nodes(w);
    const long long nps = total * 1000 / (ms > 0 ? ms : 1);
    const std::string moves = pv_text(w, pv, depth);
    const std::string rank = line > 0 ? " multipv " + std::to_string(line) : "";
    std::printf(
        "info depth %d seldepth %d%s score %s%s nodes %lld nps %lld time %d hashfull %d%s%s\n",
        depth, w.sel_depth > depth ? w.sel_depth : depth, rank.c_str(), score_text(score).c_str(),
        bound, total, nps, static_cast<int>(ms), hashfull(), moves.empty() ? "" : " pv ",
        moves.c_str());
    std::fflush(stdout);
}

static void report_root_move(Worker& w, int depth, int index) {
    const int32_t now = now_ms();
    if (ms_since(go_start_ms, now) < CURRMOVE_INTERVAL_MS ||
        ms_since(last_currmove_ms, now) < CURRMOVE_INTERVAL_MS)
        return;
    // The driver names every root move before it tries it, illegal ones too.
    make_move(w.pos, index);
    const bool legal = position_legal(w.pos);
    unmake_move(w.pos);
    if (!legal) return;
    last_currmove_ms = now;
    std::printf("info depth %d currmove %s currmovenumber %d\n", depth,
                uci_move_text(w.pos.move_list[index]).c_str(), index + 1);
    std::fflush(stdout);
}

static void report_new_best(Worker& w, int depth, int score) {
    if (!stop_search) {
        keep_pv(w);
        shown_best_from = w.order.pv_table[0][0].from;
        shown_best_to = w.order.pv_table[0][0].to;
        print_info(w, depth, score, "", shown_pv);
        return;
    }
    // A search cut short gives the move it was on the lower edge of its
    // window. A new best move has then proved at least that much; the move
    // that stood first, or any move before one was shown, proves nothing.
    const FromTo& first = w.order.pv_table[0][0];
    if (shown_best_from == 0 || (first.from == shown_best_from && first.to == shown_best_to))
        return;
    keep_pv(w);
    shown_best_from = first.from;
    shown_best_to = first.to;
    print_info(w, depth, score, " lowerbound", shown_pv);
}

static void report_iteration_done(Worker& w, int depth, int score) {
    if (!stop_search) print_info(w, depth, score, "", shown_pv);
}

static std::vector<FromTo> line_pv(const RootLine& line) {
    std::vector<FromTo> pv;
    for (int i = 0; i < MAX_PLY && line.pv[i].from != 0; i++) pv.push_back(line.pv[i]);
    return pv;
}

// The lines a weaker level ranks beyond those the interface asked for
// are its own business: only the asked ones are shown, one line as the
// ordinary search shows it.
static bool own_lines_hidden;

// The lines of a search of several, best first; the first is the one
// whose move the engine plays (unless a weaker level chooses another),
// and whose reply it expects.
static void report_lines_ranked(Worker& w, int count) {
    const int shown = own_lines_hidden ? std::min(count, settings.multi_pv) : count;
    for (int i = 0; i < shown; i++)
        print_info(w, w.root_lines[i].depth, w.root_lines[i].score, "", line_pv(w.root_lines[i]),
                   settings.multi_pv > 1 ? i + 1 : 0);
    shown_pv = line_pv(w.root_lines[0]);
    shown_best_from = w.root_lines[0].pv[0].from;
    shown_best_to = w.root_lines[0].pv[0].to;
}

// The clock of "go ponder" takes over: the budget runs from now.
static void start_clock_after_ponderhit(Worker& w) {
    plan.wait_for_stop = false;
    if (!w.limits.pondering) return;
    w.limits.pondering = 0;
    w.limits.time_per_move = plan.time_ms;
    w.search_start_ms = now_ms();
    w.search_deadline_ms = static_cast<int32_t>(static_cast<uint32_t>(w.search_start_ms) +
                                                static_cast<uint32_t>(w.limits.time_per_move));
}

// Lines that end the search at once because the interface has gone on
// without a "stop": it wants a new search.
static bool means_stop(const std::string& word) {
    return word == "go" || word == "position" || word == "ucinewgame";
}

// What a line that arrives while a search runs asks of it.
enum class WhileSearching { go_on, stop, ponderhit };

// serve_while_searching() answers "isready" at once, ends the program on
// "quit", keeps any other command for the loop, and says whether the line
// ends the search ("stop", or a command that needs the position) or is
// "ponderhit".
static WhileSearching serve_while_searching(const std::string& line) {
    const std::vector<std::string> words = split_words(line);
    if (words.empty()) return WhileSearching::go_on;
    const std::string& w = words[0];
    if (w == "isready") {
        std::printf("readyok\n");
        std::fflush(stdout);
        return WhileSearching::go_on;
    }
    if (w == "stop") return WhileSearching::stop;
    if (w == "ponderhit") return WhileSearching::ponderhit;
    if (w == "quit") quit();
    deferred.push_back(line);
    return means_stop(w) ? WhileSearching::stop : WhileSearching::go_on;
}

static bool report_input_stops_search(Worker& w) {
    if (plan.nodes > 0 && searched_nodes(w) >= plan.nodes) return true;
    std::string line;
    while (next_line(line, false)) {
        const WhileSearching asked = serve_while_searching(line);
        if (asked == WhileSearching::stop) {
            stop_asked = true;
            return true;
        }
        if (asked == WhileSearching::ponderhit) start_clock_after_ponderhit(w);
    }
    // The interface has gone: end the search; the loop then ends too.
    return input_ended;
}

static void nothing(Worker&) {}
static void nothing_ponder(Worker&, bool) {}
static void nothing_index(Worker&, int, bool) {}
static void nothing_mate(Worker&, int, bool) {}

static const SearchReport uci_report = {
    report_root_move, report_new_best, report_iteration_done, report_input_stops_search,
    nothing,          nothing_ponder,  nothing_ponder,        nothing_index,
    nothing,          nothing,         nothing_mate,          report_lines_ranked,
};

// After a search that must not end by itself (infinite, or on the
// opponent's time), waits for the line that lets it: "stop" or
// "ponderhit" ("quit" ends the program, and a new command or the end of
// the input counts as "stop").
static void wait_for_stop() {
    std::string line;
    while (plan.wait_for_stop && !stop_asked) {
        if (!next_line(line, true)) return;
        if (serve_while_searching(line) != WhileSearching::go_on) return;
    }
}

// The restriction of "go searchmoves": the legal moves named, as the
// search's root filter. Moves that are no legal moves here are named in a
// complaint; when none is left the search takes every move.
static void restrict_root(Worker& w, const std::vector<std::string>& names) {
    w.limits.root_choice_count = 0;
    for (const std::string& name : names) {
        std::string why;
        w.pos.ply = 0;
        const int i = find_uci_move(w, name, why);
        if (i < 0) {
            say("go: searchmoves " + quote_word(name) + " " + why + ", left out");
            continue;
        }
        if (w.limits.root_choice_count < MAX_ROOT_CHOICES)
            w.limits.root_choices[w.limits.root_choice_count++] = w.pos.move_list[i];
    }
    if (!names.empty() && w.limits.root_choice_count == 0)
        say("go: searchmoves names no legal move, every move is searched");
}

// Counts the legal moves of the side to move.
static int legal_move_count(Worker& w) {
    w.pos.ply = 0;
    gen_moves(w.pos);
    return count_legal_moves(w.pos, side_in_check(w.pos));
}

// The reply the engine expects to its move: the variation's second move,
// or else the table's move in the position after it; "" when neither is
// a legal move there.
static std::string expected_reply(Worker& w, const Move& best) {
    std::string reply;
    // The chosen move is still first in the root list; the replies are
    // generated above it.
    w.pos.ply = 0;
    make_move(w.pos, 0);
    int i = -1;
    if (shown_pv.size() >= 2 && shown_pv[0].from == best.from && shown_pv[0].to == best.to)
        i = legal_follow_up(w, shown_pv[1].from, shown_pv[1].to);
    if (i < 0) {
        TtData e;
        if (tt_probe(w.pos, e) && e.move_from != 0) i = legal_follow_up(w, e.move_from, e.move_to);
    }
    if (i >= 0) reply = uci_move_text(w.pos.move_list[i]);
    unmake_move(w.pos);
    w.pos.ply = 0;
    return reply;
}

// ---- Weaker levels ------------------------------------------------------

// The random sequence of the weaker levels' choices when Seed is 0: drawn
// from the clock once a session, so that games vary.
static uint64_t varied_random;

// The random numbers of one choice: with a Seed, a function of the seed
// and the position (its key and the game's length), so that a game
// played again move by move gets the same choices; without, the next of
// the session's sequence.
static uint64_t choice_random(Worker& w) {
    if (settings.seed == 0) return next_random(varied_random);
    uint64_t state = static_cast<uint64_t>(settings.seed);
    state ^= (static_cast<uint64_t>(w.pos.key_hi) << 32 | w.pos.key_lo) +
             static_cast<uint64_t>(w.pos.game_ply);
    next_random(state);
    return state;
}

// Limits the search to what the level settings.elo may do: fewer
// iterations and nodes, and the lines it chooses among. It gives the
// level, or nullptr at full strength, which is the ordinary search.
static const StrengthLevel* weaken_search(Worker& w, StrengthLevel& level) {
    if (!settings.limit_strength || settings.elo >= FULL_STRENGTH_ELO) return nullptr;
    level = strength_level(settings.elo);
    if (level.depth < w.limits.depth_limit) w.limits.depth_limit = level.depth;
    if (level.nodes > 0 && (plan.nodes == 0 || level.nodes < plan.nodes)) plan.nodes = level.nodes;
    w.limits.multi_pv = std::max(settings.multi_pv, level.lines);
    own_lines_hidden = w.limits.multi_pv > settings.multi_pv;
    return &level;
}

// A weaker level's move: one of the ranked lines, brought to the front of
// the root list (where the reply is looked for) and, when it is not the
// line shown last, shown as the search's line.
static Move choose_weaker_move(Worker& w, const StrengthLevel& level, const Move& best) {
    if (w.root_line_count < 2) return best;
    uint64_t state = choice_random(w);
    const int chosen = choose_line(w.root_lines, w.root_line_count, level.spread, state);
    const RootLine& line = w.root_lines[chosen];
    for (int j = 0; j < w.pos.list_start[1]; j++) {
        const Move& m = w.pos.move_list[j];
        if (m.from != line.pv[0].from || m.to != line.pv[0].to) continue;
        if (m.promotion != 0 && m.promotion != QUEEN) continue;
        std::swap(w.pos.move_list[0], w.pos.move_list[j]);
        break;
    }
    if (chosen > 0 && settings.multi_pv == 1) {
        shown_pv = line_pv(line);
        print_info(w, line.depth, line.score, "", shown_pv);
    }
    return w.pos.move_list[0];
}

static void go(Worker& w, const std::vector<std::string>& words) {
    std::vector<std::string> complaints;
    const GoLimits limits = parse_go(words, 1, complaints);
    for (const std::string& c : complaints) say(c);
    plan = plan_search(limits, w.pos.side, settings.move_overhead_ms);
    if (only_refused_limits(limits))
        say("go: no limit left, searching " + std::to_string(plan.time_ms) +
            " ms as a game move without a clock");

    go_start_ms = last_currmove_ms = now_ms();
    stop_asked = false;
    shown_pv.clear();
    shown_best_from = shown_best_to = 0;

    std::string best_text = "0000", reply;
    if (legal_move_count(w) == 0) {
        // Mated or stalemated: nothing to search, and no move to give.
        std::printf("info depth 0 score %s\n", side_in_check(w.pos) ? "mate 0" : "cp 0");
        std::fflush(stdout);
    } else {
        restrict_root(w, limits.searchmoves);
        w.limits.depth_limit = plan.depth;
        w.limits.pondering = plan.ponder ? 1 : 0;
        w.limits.time_per_move = plan.ponder ? UNLIMITED_TIME_MS : plan.time_ms;
        w.limits.exact_time = plan.exact_time ? 1 : 0;
        w.limits.multi_pv = settings.multi_pv;
        StrengthLevel level;
        const StrengthLevel* weaker = weaken_search(w, level);
        // A weaker level is a node budget of one thread.
        SearchResult result = engine_search(w, weaker ? 1 : settings.threads);
        if (weaker && result.outcome == SearchOutcome::MOVE_CHOSEN)
            result.move = choose_weaker_move(w, *weaker, result.move);
        w.limits.root_choice_count = 0;
        w.limits.pondering = 0;
        w.limits.exact_time = 0;
        w.limits.multi_pv = 1;
        own_lines_hidden = false;
        if (result.outcome == SearchOutcome::MOVE_CHOSEN) {
            best_text = uci_move_text(result.move);
            reply = expected_reply(w, result.move);
        }
    }
    wait_for_stop();
    if (reply.empty()) std::printf("bestmove %s\n", best_text.c_str());
    else std::printf("bestmove %s ponder %s\n", best_text.c_str(), reply.c_str());
    std::fflush(stdout);
}

// ---- Commands for developers and tools ----------------------------------
// No UCI command, but what engines commonly offer beside them; every line
// they print is an "info string", which interfaces show or pass over.

// The full-move number of the position: its FEN's (1 when it gives none
// that can be read), counted on over the game's moves.
static long long full_move_number() {
    long long number = 1;
    bool black_began = false;
    if (!current_position.start) {
        const std::vector<std::string> fields = split_words(current_position.fen);
        black_began = fields.size() > 1 && fields[1] == "b";
        if (fields.size() > 5 && (!parse_number(fields[5], number) || number < 1)) number = 1;
    }
    const long long plies = static_cast<long long>(current_position.moves.size());
    return number + (plies + (black_began ? 1 : 0)) / 2;
}

// "d": the board, a line a rank, and the FEN of the position.
static void show_board(Worker& w) {
    for (const std::string& row : board_text(w)) say(row);
    say("Fen: " + position_fen(w, full_move_number()));
}

// "eval": the figure of the console's EVAL, the evaluation of the position
// for the side to move. The cache is left as it was, so that the next
// search is the one it would have been.
static void show_evaluation(Worker& w) {
    w.pos.ply = 0;
    const int score = evaluate_without_storing(w.pos, w.eval);
    say("Evaluation: " + std::to_string(score) + " cp for the side to move (" +
        (w.pos.side == WHITE ? "White" : "Black") + ")");
}

// "debug on": what an engine tells of itself at start-up, here only when
// asked, so that the handshake stays as interfaces expect it: the rules
// and tuning of the build, the tables and the threads.
static void describe_build() {
    const int threads = settings.threads;
    say(std::string(ENGINE_NAME) + ": " + interface_tuning.rules_name + " rules, " +
        std::to_string(settings.hash_mb) + " MB of tables (transposition table " +
        std::to_string(tt_entries) + " entries, evaluation cache " +
        std::to_string(eval_cache_entries) + " entries), " + std::to_string(threads) +
        (threads == 1 ? " thread" : " threads"));
}

// "bench [DEPTH]": the bench of "verdalo bench", its lines as info
// strings and its searches silent. It reads no input until it is over:
// a "stop" would change its figures. Its total is the build's bench
// signature while the tables have their usual size; afterwards they are
// empty, as after "ucinewgame", and the interface's position is set up
// again.
static void run_bench_command(Worker& w, const std::vector<std::string>& words) {
    int depth = BENCH_DEPTH;
    if (words.size() > 2 || (words.size() == 2 && !bench_depth_from_text(words[1], depth))) {
        std::string given;
        for (size_t i = 1; i < words.size(); i++) given += (i > 1 ? " " : "") + words[i];
        say("bench: a depth from 1 to " + std::to_string(MAX_PLY) + " or none expected, " +
            quote_word(given) + " ignored");
        return;
    }
    // One thread, whatever Threads says: the bench's nodes are the build's
    // signature.
    engine_set_threads(1);
    const BenchTotals totals = run_bench(w, depth, silent_report, say);
    engine_set_threads(settings.threads);
    print_bench_summary(totals, say);
    restore_position(w, current_position);
}

// ---- Commands ------------------------------------------------------------

static void handshake() {
    std::printf("id name %s\n", ENGINE_NAME);
    std::printf("id author the Verdalo developers\n");
    print_uci_options();
    std::printf("uciok\n");
    std::fflush(stdout);
}

static void new_uci_game(Worker& w) {
    engine_clear_tables();
    engine_start_position(w);
    current_position = UciPosition();
}

static void serve(Worker& w, const std::string& line) {
    const std::vector<std::string> words = split_words(line);
    if (words.empty()) return;
    const std::string& word = words[0];
    if (word == "uci") {
        handshake();
    } else if (word == "isready") {
        std::printf("readyok\n");
        std::fflush(stdout);
    } else if (word == "setoption") {
        OptionSetting s;
        if (!parse_setoption(words, 1, s)) {
            say("setoption: 'name' and an option name expected, ignored");
            return;
        }
        const std::string answer = set_uci_option(s, settings);
        if (!answer.empty()) say(answer);
    } else if (word == "ucinewgame") {
        new_uci_game(w);
    } else if (word == "position") {
        std::vector<std::string> complaints;
        apply_position(w, words, 1, current_position, complaints);
        for (const std::string& c : complaints) say(c);
    } else if (word == "go") {
        go(w, words);
    } else if (word == "quit") {
        quit();
    } else if (word == "d") {
        show_board(w);
    } else if (word == "eval") {
        show_evaluation(w);
    } else if (word == "bench") {
        run_bench_command(w, words);
    } else if (word == "debug") {
        if (words.size() > 1 && words[1] == "on") describe_build();
    } else if (word == "stop" || word == "ponderhit" || word == "register") {
        // Nothing runs to stop; registration is none of this engine's.
    } else {
        say("unknown command " + quote_word(word) + " ignored");
    }
}

// Everything a session starts from: the settings, the start position,
// empty tables and an empty input.
static void start_session(Worker& w) {
    set_xboard_mode(1);
    set_search_report(uci_report);
    settings = default_uci_settings();
    varied_random = static_cast<uint64_t>(now_ms()) * 0x9e3779b97f4a7c15ULL ^
                    reinterpret_cast<uintptr_t>(&settings);
    int64_t free_mb;
    engine_resize_tables(settings.hash_mb, free_mb);
    new_uci_game(w);
    pending.clear();
    deferred.clear();
    input_ended = skipping_long_line = false;
}

void uci_serve_until_end(Worker& w) {
    start_session(w);
    std::string line;
    for (;;) {
        if (!deferred.empty()) {
            line = deferred.front();
            deferred.pop_front();
        } else if (!next_line(line, true)) {
            return;
        }
        serve(w, line);
    }
}

void uci_loop(Worker& w) {
    // The console's prompt came before "uci" and is still open: end it,
    // so that the interface reads the engine's name as a line of its own.
    std::printf("\n");
    handshake();
    uci_serve_until_end(w);
    quit();
}
