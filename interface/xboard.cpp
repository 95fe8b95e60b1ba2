// The XBoard protocol loop: the engine's side of a graphical interface's
// commands, from the handshake to the clock and the moves of the game.
#include "interface/xboard.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interface/edit.h"
#include "interface/engine.h"
#include "interface/moveentry.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "interface/timecontrol.h"
#include "interface/tuning.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/search.h"

static constexpr const char* ENGINE_VERSION = "1.02";

// One read takes at most 255 characters, line end included; a longer line
// arrives in pieces, and each piece is served as a line of its own.
static constexpr int XBOARD_LINE_SIZE = 256;

// The words of a command line that the commands read: the command word and
// the three fields after it (level has three).
static constexpr int MAX_FIELDS = 4;

struct CommandLine {
    char fields[MAX_FIELDS][XBOARD_LINE_SIZE];
    int count = 0;
    const char* after_word = "";  // the rest of the line after the word and one separator
};

static bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// split_line() cuts the first blank-delimited words out of the line.
static void split_line(const char* line, CommandLine& cmd) {
    cmd.count = 0;
    const char* p = line;
    while (cmd.count < MAX_FIELDS) {
        while (*p && is_blank(*p)) p++;
        if (!*p) break;
        const char* start = p;
        while (*p && !is_blank(*p)) p++;
        const size_t n = static_cast<size_t>(p - start);
        std::memcpy(cmd.fields[cmd.count], start, n);
        cmd.fields[cmd.count][n] = '\0';
        if (cmd.count == 0) cmd.after_word = *p ? p + 1 : p;
        cmd.count++;
    }
}

// field_number() reads a field as a whole number the way a plain integer
// scan does (leading digits, 0 when there are none), held to the range of
// a long long so that nothing overflows.
static long long field_number(const CommandLine& cmd, int index, long long missing) {
    if (index >= cmd.count) return missing;
    return std::strtoll(cmd.fields[index], nullptr, 10);
}

static int clamp_int(long long v) {
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

static void send_features() {
    std::printf(interface_tuning.name_feature, ENGINE_VERSION);
    std::printf("feature setboard=1 playother=1 colors=0 reuse=0\n");
    std::printf("feature analyze=0 ping=1 draw=0 variants=\"normal\"\n");
    std::printf("feature sigint=0 sigterm=0 ics=0 done=1\n");
}

// The engine answers from here on: a search on the opponent's time that
// went before is over, so this one must keep to its clock. Interfaces
// send "time" before the opponent's move reaches the engine, so the
// moves to the control are counted only now, for the move about to be
// made.
static void engine_moves(Worker& w, ClockSettings& clock) {
    if (clock.own_time_waiting) {
        w.limits.time_per_move =
            time_budget(clock, clock.own_time_cs, w.pos.game_ply + w.pos.plies_before_record);
        clock.own_time_waiting = false;
    }
    w.limits.pondering = 0;
    engine_play(w);
}

// serve_command() obeys one command word; it returns false when the word is
// none of the protocol's and should be read as a move.
static bool serve_command(Session& s, Worker& w, const CommandLine& cmd, ClockSettings& clock) {
    const char* word = cmd.fields[0];
    auto is = [word](const char* name) { return std::strcmp(word, name) == 0; };

    if (is("protover")) {
        send_features();
    } else if (is("accepted") || is("rejected") || is("xboard")) {
    } else if (is("ping")) {
        std::printf("pong %d\n", clamp_int(field_number(cmd, 1, 0)));
    } else if (is("setboard")) {
        limits_after_setup(s, w, load_fen(w, cmd.after_word));
    } else if (is("edit")) {
        limits_after_setup(s, w, edit_position(w));
    } else if (is("quit")) {
        engine_quit();
    } else if (is("undo")) {
        // The interface retracts the first move of a game too; ignoring it
        // would leave the engine a move out of step with the interface.
        if (w.pos.game_ply >= 1) engine_take_back(w, 1);
    } else if (is("remove")) {
        if (w.pos.game_ply >= 2) engine_take_back(w, 2);
    } else if (is("white")) {
        engine_set_side_to_move(w, WHITE);
    } else if (is("black")) {
        engine_set_side_to_move(w, BLACK);
    } else if (is("playother")) {
        // The engine takes the side not on move and answers the next move
        // the interface sends.
        s.two_player = 0;
    } else if (is("new")) {
        clock.control_latch = 0;
        clock.fixed_time_ms = -1;
        clock.own_time_waiting = false;
        start_new_game(s, w);
    } else if (is("easy")) {
        w.limits.ponder_enabled = 0;
    } else if (is("hard")) {
        w.limits.ponder_enabled = 1;
    } else if (is("force")) {
        // The interface sends "force" whenever it wants the engine quiet,
        // several times in a row too: it never means "leave force mode".
        s.two_player = 1;
    } else if (is("go")) {
        s.two_player = 0;
        engine_moves(w, clock);
    } else if (is("sd")) {
        if (cmd.count > 1) {
            const long long depth = field_number(cmd, 1, 0);
            w.limits.depth_limit = depth < 1         ? 1
                                   : depth > MAX_PLY ? MAX_PLY
                                                     : static_cast<int>(depth);
        }
        // The depth alone ends the search, until the next "time".
        w.limits.time_per_move = UNLIMITED_TIME_MS;
        clock.own_time_waiting = false;
    } else if (is("analyze")) {
    } else if (is("level")) {
        level_settings(clock, field_number(cmd, 1, 0), field_number(cmd, 3, 0));
    } else if (is("st")) {
        // Interfaces send "st" once and then "time" before every move.
        clock.fixed_time_ms = seconds_ms(cmd.count > 1 ? std::strtod(cmd.fields[1], nullptr) : 0);
        w.limits.time_per_move = clock.fixed_time_ms;
    } else if (is("otim")) {
        clock.opponent_time_ms = clamp_ms(field_number(cmd, 1, 0), 10);
    } else if (is("time")) {
        clock.own_time_cs = field_number(cmd, 1, 0);
        clock.own_time_waiting = true;
    } else if (is("post") || is("nopost") || is(".") || is("pause") || is("draw") || is("rating") ||
               is("resume") || is("?")) {
        // Nothing to do: a "?" that came during a search has already
        // stopped it.
    } else {
        return false;
    }
    return true;
}

void xboard_loop(Session& s, Worker& w) {
    ClockSettings clock;
    char line[XBOARD_LINE_SIZE] = {};
    CommandLine cmd{};
    // The console's prompt came before the interface's first line and is
    // still open: end it, so that the interface reads the first feature
    // line, the engine's name, as a line of its own.
    std::printf("\n");
    for (;;) {
        std::fflush(stdout);
        if (!std::fgets(line, sizeof line, stdin)) return;
        split_line(line, cmd);
        if (cmd.count == 0) continue;
        if (serve_command(s, w, cmd, clock)) continue;

        char* word = cmd.fields[0];
        if (!enter_move(w, word, true)) {
            std::printf("Error (unknown command): %s\n", word);
        } else if (s.two_player == 0) {
            engine_moves(w, clock);
        }
    }
}
