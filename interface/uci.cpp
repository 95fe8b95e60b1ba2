// The UCI front end's commands: the handshake and options, positions with
// their moves, and searches under the interface's limits. While a search
// runs the loop still listens: "isready" is answered at once, "stop",
// "ponderhit" and "quit" act at once, and any other line waits for the
// search to end. What the session keeps is its UciSession; the lines are
// read by its UciInput and the search's reports written by its
// UciReporter.
#include "interface/uci.h"

#include <cstdio>
#include <string>
#include <vector>

#include "interface/engine.h"
#include "interface/mode.h"
#include "interface/ucisession.h"
#include "interface/ucitools.h"
#include "platform/platform.h"
#include "position/position.h"
#include "search/report.h"
#include "search/search.h"
#include "search/strength.h"
#include "search/think.h"

[[noreturn]] static void quit() { engine_quit(); }

// The session whose report is the active one: the hooks' way to it.
static UciSession& session_of_report() { return *static_cast<UciSession*>(search_report->owner); }

// ---- While a search runs -------------------------------------------------

// The clock of "go ponder" takes over: the budget runs from now.
static void start_clock_after_ponderhit(UciSession& s) {
    Worker& w = s.w;
    s.plan.wait_for_stop = false;
    if (!w.limits.pondering) return;
    w.limits.pondering = 0;
    w.limits.time_per_move = s.plan.ponderhit_time_ms;
    w.search_start_ms = now_ms();
    set_search_deadline(w);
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
static WhileSearching serve_while_searching(UciSession& s, const std::string& line) {
    const std::vector<std::string> words = split_words(line);
    if (words.empty()) return WhileSearching::go_on;
    const std::string& word = words[0];
    if (word == "isready") {
        std::printf("readyok\n");
        std::fflush(stdout);
        return WhileSearching::go_on;
    }
    if (word == "stop") return WhileSearching::stop;
    if (word == "ponderhit") return WhileSearching::ponderhit;
    if (word == "quit") quit();
    s.input.defer(line);
    return means_stop(word) ? WhileSearching::stop : WhileSearching::go_on;
}

static bool report_input_stops_search(Worker&) {
    UciSession& s = session_of_report();
    std::string line;
    while (s.input.next_line(line, false)) {
        const WhileSearching asked = serve_while_searching(s, line);
        if (asked == WhileSearching::stop) {
            s.stop_asked = true;
            return true;
        }
        if (asked == WhileSearching::ponderhit) start_clock_after_ponderhit(s);
    }
    // The interface has gone: end the search; the loop then ends too.
    return s.input.ended();
}

// After a search that must not end by itself (infinite, or on the
// opponent's time), waits for the line that lets it: "stop" or
// "ponderhit" ("quit" ends the program, and a new command or the end of
// the input counts as "stop").
static void wait_for_stop(UciSession& s) {
    std::string line;
    while (s.plan.wait_for_stop && !s.stop_asked) {
        if (!s.input.next_line(line, true)) return;
        if (serve_while_searching(s, line) != WhileSearching::go_on) return;
    }
}

// ---- The search's reports ------------------------------------------------

static void nothing(Worker&) {}
static void nothing_ponder(Worker&, bool) {}
static void nothing_index(Worker&, int, bool) {}
static void nothing_mate(Worker&, int, bool) {}

static SearchReport report_of(UciSession& s) {
    SearchReport r = {
        [](Worker& w, int depth, int index) {
            session_of_report().reporter.root_move(w, depth, index);
        },
        [](Worker& w, int depth, int score) {
            session_of_report().reporter.new_best(w, depth, score);
        },
        [](Worker& w, int depth, int score) {
            session_of_report().reporter.iteration_done(w, depth, score);
        },
        report_input_stops_search,
        nothing,
        nothing_ponder,
        nothing_ponder,
        nothing_index,
        nothing,
        nothing,
        nothing_mate,
        [](Worker& w, int count) { session_of_report().reporter.lines_ranked(w, count); },
    };
    r.owner = &s;
    return r;
}

// ---- go ------------------------------------------------------------------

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
            uci_say("go: searchmoves " + quote_word(name) + " " + why + ", left out");
            continue;
        }
        if (w.limits.root_choice_count < MAX_ROOT_CHOICES)
            w.limits.root_choices[w.limits.root_choice_count++] = w.pos.move_list[i];
    }
    if (!names.empty() && w.limits.root_choice_count == 0)
        uci_say("go: searchmoves names no legal move, every move is searched");
}

// The level the settings ask for; false at full strength, which is the
// ordinary search.
static bool weaker_level(const UciSettings& settings, StrengthLevel& level) {
    if (!settings.limit_strength || settings.elo >= FULL_STRENGTH_ELO) return false;
    level = strength_level(settings.elo);
    return true;
}

static void go(UciSession& s, const std::vector<std::string>& words) {
    Worker& w = s.w;
    std::vector<std::string> complaints;
    const GoLimits limits = parse_go(words, 1, complaints);
    for (const std::string& c : complaints) uci_say(c);
    // Each search has the limits of its own "go" alone: it starts from
    // those of a new game, which stand again after it.
    SearchLimits& search = w.limits;
    search = SearchLimits{};
    s.plan = plan_search(limits, w.pos.side, s.settings.move_overhead_ms, search);
    if (only_refused_limits(limits))
        uci_say("go: no limit left, searching " + std::to_string(s.plan.ponderhit_time_ms) +
                " ms as a game move without a clock");
    s.stop_asked = false;
    s.reporter.begin(s.settings.multi_pv);

    std::string best_text = "0000", reply;
    if (engine_legal_move_count(w) == 0) {
        // Mated or stalemated: nothing to search, and no move to give.
        std::printf("info depth 0 score %s\n", side_in_check(w.pos) ? "mate 0" : "cp 0");
        std::fflush(stdout);
    } else {
        restrict_root(w, limits.searchmoves);
        search.multi_pv = s.settings.multi_pv;
        StrengthLevel level;
        const bool weaker = weaker_level(s.settings, level);
        if (weaker) limit_to_level(search, level, s.settings.multi_pv);
        // A weaker level is a node budget of one thread.
        SearchResult result = engine_search(w, weaker ? 1 : s.settings.threads);
        if (weaker && result.outcome == SearchOutcome::MOVE_CHOSEN) {
            const int chosen = choose_weaker_move(w, level, s.settings.seed, s.varied_random);
            result.move = w.pos.move_list[0];
            if (w.root_line_count > 0) s.reporter.show_chosen_line(w, chosen);
        }
        if (result.outcome == SearchOutcome::MOVE_CHOSEN) {
            best_text = uci_move_text(result.move);
            Move expected;
            if (engine_expected_reply(w, s.reporter.shown_pv(), expected))
                reply = uci_move_text(expected);
        }
    }
    search = SearchLimits{};
    wait_for_stop(s);
    if (reply.empty()) std::printf("bestmove %s\n", best_text.c_str());
    else std::printf("bestmove %s ponder %s\n", best_text.c_str(), reply.c_str());
    std::fflush(stdout);
}

// ---- Commands ------------------------------------------------------------

static void handshake() {
    std::printf("id name %s\n", UCI_ENGINE_NAME);
    std::printf("id author the Verdalo developers\n");
    print_uci_options();
    std::printf("uciok\n");
    std::fflush(stdout);
}

static void new_uci_game(UciSession& s) {
    // A new game searches as a fresh program would: testers replay games
    // and benches after it and expect the same nodes.
    engine_clear_tables();
    engine_forget_lines(s.w);
    engine_start_position(s.w);
    s.position = UciPosition();
}

static void serve(UciSession& s, const std::string& line) {
    const std::vector<std::string> words = split_words(line);
    if (words.empty()) return;
    const std::string& word = words[0];
    if (word == "uci") {
        handshake();
    } else if (word == "isready") {
        std::printf("readyok\n");
        std::fflush(stdout);
    } else if (word == "setoption") {
        OptionSetting o;
        if (!parse_setoption(words, 1, o)) {
            uci_say("setoption: 'name' and an option name expected, ignored");
            return;
        }
        const std::string answer = set_uci_option(o, s.settings);
        if (!answer.empty()) uci_say(answer);
    } else if (word == "ucinewgame") {
        new_uci_game(s);
    } else if (word == "position") {
        std::vector<std::string> complaints;
        apply_position(s.w, words, 1, s.position, complaints);
        for (const std::string& c : complaints) uci_say(c);
    } else if (word == "go") {
        go(s, words);
    } else if (word == "quit") {
        quit();
    } else if (word == "d") {
        show_board(s);
    } else if (word == "eval") {
        show_evaluation(s);
    } else if (word == "bench") {
        run_bench_command(s, words);
    } else if (word == "debug") {
        if (words.size() > 1 && words[1] == "on") describe_build(s);
    } else if (word == "stop" || word == "ponderhit" || word == "register") {
        // Nothing runs to stop; registration is none of this engine's.
    } else {
        uci_say("unknown command " + quote_word(word) + " ignored");
    }
}

// Everything a session starts from: the settings, the start position,
// empty tables and an empty input.
static void start_session(UciSession& s) {
    set_xboard_mode(s.session, 1);
    s.report = report_of(s);
    set_search_report(s.report);
    s.settings = default_uci_settings();
    s.varied_random =
        static_cast<uint64_t>(now_ms()) * 0x9e3779b97f4a7c15ULL ^ reinterpret_cast<uintptr_t>(&s);
    int64_t free_mb;
    engine_resize_tables(s.settings.hash_mb, free_mb);
    new_uci_game(s);
}

void uci_serve_until_end(Session& session, Worker& w) {
    UciSession s(session, w);
    start_session(s);
    std::string line;
    for (;;) {
        if (!s.input.next_deferred(line) && !s.input.next_line(line, true)) break;
        serve(s, line);
    }
    // The session ends here: its report goes with it.
    set_search_report(silent_report);
}

void uci_loop(Session& session, Worker& w) {
    // The console's prompt came before "uci" and is still open: end it,
    // so that the interface reads the engine's name as a line of its own.
    std::printf("\n");
    handshake();
    uci_serve_until_end(session, w);
    quit();
}
