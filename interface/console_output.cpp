// The console's side of the search: its thinking lines, moves, closing
// statistics and game-end texts, and the report that installs them.
#include <cstdio>

#include "eval/evaluate.h"
#include "interface/display.h"
#include "interface/output.h"
#include "interface/session.h"
#include "interface/thinkingclock.h"
#include "position/notation.h"
#include "position/ordering.h"
#include "search/search.h"

// The console's letters of the men by type (P, C, A, T, D, R).
static constexpr char console_letters[] = " PCATDR";

void print_console_thinking(Worker& w, int depth, int score) {
    if (stop_search) {
        std::printf("\n");
        return;
    }
    const int64_t total = w.nodes + w.qnodes;
    const int32_t elapsed = ms_since(w.search_start_ms, thinking_clock()) / 1000;
    int minutes = 0, seconds = elapsed;
    int64_t divisor = elapsed > 0 ? elapsed : w.nodes;
    if (elapsed > 60) {
        minutes = elapsed / 60;
        seconds = elapsed - 60 * minutes;
    }
    if (divisor <= 0) divisor = 1;

    std::printf("                                                    \r");
    std::printf("%2d)  %2d:%2d  %5.2f %7lld n/s  ", depth, minutes, seconds, score / 100.0,
                static_cast<long long>(total / divisor));
    char from[3], to[3];
    for (int i = 0; i < 8 && w.order.pv_table[0][i].from != 0; i++)
        std::printf("%s-%s ", square_to_text(w.order.pv_table[0][i].from, from),
                    square_to_text(w.order.pv_table[0][i].to, to));
    std::printf("\n");
}

void print_console_move(Worker& w, int index) {
    const Move& m = w.pos.move_list[index];
    char from[3], to[3];
    square_to_text(m.from, from);
    square_to_text(m.to, to);
    std::printf("%c%s%c%s", console_letters[type_of(w.pos.board[m.from])], from,
                m.captured != 0 ? 'x' : '-', to);
    if (m.promotion != 0) std::printf("%c", console_letters[m.promotion]);
}

// The table and node counts, first in both builds.
static void print_counts(Worker& w) {
    std::printf("\n H-Almacenadas = %6lld, H-probadas = %6lld,   H-exito = %6lld\n",
                static_cast<long long>(w.tt_stores), static_cast<long long>(w.tt_probes),
                static_cast<long long>(w.tt_hits));
    std::printf(" nodos = %lld, q-nodos = %lld   total nodos = %lld \n",
                static_cast<long long>(w.nodes), static_cast<long long>(w.qnodes),
                static_cast<long long>(w.nodes + w.qnodes));
}

// The null moves tried and those that cut off, in both builds.
static void print_null_moves(Worker& w) {
    std::printf(" nulos probados = %lld, nulos exitos = %lld  \n",
                static_cast<long long>(w.null_tried), static_cast<long long>(w.null_cutoffs));
}

namespace {

// Each build's statistics after a console search. The elapsed whole
// seconds are read once before printing and once more to decide whether
// the clock and the rate are worth showing.
template <class Rules>
struct StatisticsRules;

template <>
struct StatisticsRules<LinuxRules> {
    // The Linux build shows the evaluation counts on a line of their own and
    // the clock last.
    static void print(Worker& w) {
        const int32_t seconds = ms_since(w.search_start_ms, thinking_clock()) / 1000;
        print_counts(w);
        std::printf(" Evaluaciones cortas = %ld,  Evaluaciones completas = %ld\n",
                    static_cast<long>(w.eval.lazy_evals), static_cast<long>(w.eval.full_evals));
        print_null_moves(w);
        const int32_t again = ms_since(w.search_start_ms, thinking_clock()) / 1000;
        if (again > 1) {
            // Should the output have stalled between the two readings, the
            // first may still be 0; the rate is then taken over the second.
            const int32_t divisor = seconds > 0 ? seconds : again;
            std::printf(" Crono = %ldseg, Pos/Seg = %lld\n", static_cast<long>(seconds),
                        static_cast<long long>((w.nodes + w.qnodes) / divisor));
        }
    }
};

template <>
struct StatisticsRules<WindowsRules> {
    // The Windows build puts the evaluation counts with the clock, before the
    // null moves.
    static void print(Worker& w) {
        const int32_t seconds = ms_since(w.search_start_ms, thinking_clock()) / 1000;
        print_counts(w);
        const int32_t again = ms_since(w.search_start_ms, thinking_clock()) / 1000;
        if (again > 1) {
            const int32_t divisor = seconds > 0 ? seconds : again;
            std::printf(" PosP= %ld,PosC= %ld,PosL= %ld\n Crono= %ldseg, Pos/Seg= %lld\n", 0L,
                        static_cast<long>(w.eval.lazy_evals), static_cast<long>(w.eval.full_evals),
                        static_cast<long>(seconds),
                        static_cast<long long>((w.nodes + w.qnodes) / divisor));
        }
        print_null_moves(w);
    }
};

}  // namespace

void print_console_statistics(Worker& w) { StatisticsRules<BuildRules>::print(w); }

// The console shows each root move as it is searched, on a line that the
// next one overwrites.
static void root_move(Worker& w, int depth, int index) {
    std::printf(" Ply (%2d)  Analizando..(%d) ", depth, index + 1);
    print_console_move(w, index);
    std::printf(" \r  ");
}

// Lines of the shallow iterations would only flicker by.
static void new_best(Worker& w, int depth, int score) {
    if (depth >= 5) print_console_thinking(w, depth, score);
}

static void iteration_done(Worker&, int, int) {}

// A key pressed stops the search; the line stays for the command loop.
static bool key_pressed(Worker&) { return console_input_waiting() != 0; }

static void illegal_position(Worker&) { std::printf("ERROR, POSICION ILEGAL \n"); }

static void stalemate(Worker&, bool) { std::printf("\n TABLAS AHOGADO!!...\n"); }

static void resigns(Worker&, bool) {
    std::printf("                           \n ");
    std::printf("\nABANDONO!!\n");
}

static void chosen_move(Worker& w, int index, bool) {
    std::printf("Mi jugada: ");
    print_console_move(w, index);
    std::printf("                           \n ");
}

static void position_after_move(Worker& w) {
    const Session& s = session_of_report();
    if (s.test_mode == 0) show_position(s, w);
}

static void mate_announcement(Worker& w, int moves, bool) {
    if (moves > 0) std::printf("\n MATE en %d  ", moves);
    else if (w.pos.side == BLACK) std::printf("\n blancas ganan JAQUE MATE   ");
    else std::printf("\n negras ganan JAQUE MATE   ");
}

const SearchReport console_report = {
    root_move,
    new_best,
    iteration_done,
    key_pressed,
    illegal_position,
    stalemate,
    resigns,
    chosen_move,
    print_console_statistics,
    position_after_move,
    mate_announcement,
};
