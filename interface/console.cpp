// The console: the line reader, the loop that obeys the commands a human
// types, and the one way out of the program.
#include "interface/console.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval/evaluate.h"
#include "interface/display.h"
#include "interface/edit.h"
#include "interface/engine.h"
#include "interface/level.h"
#include "interface/lineinput.h"
#include "interface/moveentry.h"
#include "interface/session.h"
#include "interface/testpositions.h"
#include "interface/tuning.h"
#include "position/notation.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/search.h"

// "AUTO" lets the engine play this many plies against itself.
static constexpr int AUTO_PLIES = 30;

// Whether the side to move has a legal move; the root ply's part of the
// move list is free between searches.
static bool side_can_move(Worker& w) {
    w.pos.ply = 0;
    gen_moves(w.pos);
    for (int j = w.pos.list_start[0]; j < w.pos.list_start[1]; j++) {
        make_move(w.pos, j);
        const bool legal = position_legal(w.pos);
        unmake_move(w.pos);
        if (legal) return true;
    }
    return false;
}

// The engine plays both sides until AUTO_PLIES plies are played or the
// game is over: a search that makes no move has resigned or found the
// position stalemate (and said so), and after a mating move the mate
// text has ended the game. A stalemating move is announced by the search
// that follows it.
static void play_itself(Worker& w) {
    for (int i = 0; i < AUTO_PLIES; i++) {
        const int before = w.pos.game_ply;
        engine_play(w);
        if (w.pos.game_ply == before) return;
        if (side_in_check(w.pos) && !side_can_move(w)) return;
    }
}

static void refuse_line() { std::printf("Jugada ilegal o Comando no reconocido\n"); }

Protocol console_command(Session& s, Worker& w, char* line) {
    if (std::strcmp(line, "XBOARD") == 0) return Protocol::xboard;
    if (std::strcmp(line, "UCI") == 0) return Protocol::uci;
    if (std::strcmp(line, "Q") == 0 || std::strcmp(line, "QUIT") == 0 ||
        std::strcmp(line, "EXIT") == 0) {
        engine_quit();
    } else if (std::strcmp(line, "HELP") == 0 || std::strcmp(line, "AYUDA") == 0) {
        print_help();
    } else if (std::strcmp(line, "TEST") == 0) {
        run_tests(s, w);
    } else if (std::strcmp(line, "NEW") == 0) {
        start_new_game(s, w);
    } else if (interface_tuning.console_has_edit && std::strcmp(line, "EDIT") == 0) {
        limits_after_setup(s, w, edit_position(w));
    } else if (std::strcmp(line, "EVAL") == 0) {
        w.pos.ply = 0;
        std::printf("Evaluacion: %d\n", evaluate(w.pos, w.eval, -INFINITE_SCORE, INFINITE_SCORE));
    } else if (std::strcmp(line, "D") == 0) {
        show_position(s, w);
    } else if (std::strcmp(line, "R") == 0) {
        if (w.pos.game_ply >= 1) engine_take_back(w, 1);
        show_position(s, w);
    } else if (std::strcmp(line, "C") == 0) {
        engine_set_side_to_move(w, w.pos.side == WHITE ? BLACK : WHITE);
    } else if (std::strcmp(line, "GO") == 0) {
        s.two_player = 0;
        engine_play(w);
    } else if (std::strcmp(line, "AUTO") == 0) {
        s.two_player = 0;
        play_itself(w);
    } else if (std::strcmp(line, "DOS") == 0) {
        s.two_player = !s.two_player;
        std::printf(s.two_player ? " Jugador-Jugador SI" : " Jugador-Jugador NO");
    } else if (std::strcmp(line, "N") == 0) {
        set_level(w);
    } else if (!enter_move(w, line)) {
        refuse_line();
    } else if (!s.two_player) {
        show_position(s, w);
        engine_play(w);
    }
    return Protocol::none;
}

Protocol console_loop(Session& s, Worker& w) {
    char line[CONSOLE_LINE_SIZE];
    for (;;) {
        bool cut = false;
        if (!read_line_upper("Su jugada: ", line, CONSOLE_LINE_SIZE, &cut)) engine_quit();
        // What was kept of an overlong line could read as a different
        // command or move, so such a line is refused as a whole.
        if (cut) {
            refuse_line();
            continue;
        }
        const Protocol chosen = console_command(s, w, line);
        if (chosen != Protocol::none) return chosen;
    }
}
