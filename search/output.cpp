// What the search shows while it thinks and when it has chosen: thinking
// lines and moves, in the protocol's form or the console's.
#include <cstdio>

#include "interface/notation.h"
#include "search/search.h"

// Protocol letters by type at 0..6, console letters (P, C, A, T, D, R) at
// 7 + type.
static constexpr char piece_letters[] = " pnbrqk PCATDR";

int32_t (*thinking_clock)() = now_ms;

// Prints at most max_pairs moves of the root's principal variation.
static void print_pv(int max_pairs) {
    char from[3], to[3];
    for (int i = 0; i < max_pairs && pv_table[0][i].from != 0; i++)
        std::printf("%s-%s ", square_to_text(pv_table[0][i].from, from),
                    square_to_text(pv_table[0][i].to, to));
}

void print_thinking(int depth, int score) {
    if (stop_search) {
        std::printf("\n");
        if (xboard_mode) std::fflush(stdout);
        return;
    }
    const int64_t total = nodes + qnodes;
    const int32_t elapsed = ms_since(search_start_ms, thinking_clock()) / 1000;
    int minutes = 0, seconds = elapsed;
    int64_t divisor = elapsed > 0 ? elapsed : nodes;
    if (elapsed > 60) {
        minutes = elapsed / 60;
        seconds = elapsed - 60 * minutes;
    }
    if (divisor <= 0) divisor = 1;

    if (xboard_mode) {
        const int32_t centis = ms_since(search_start_ms, thinking_clock()) / 10;
        std::printf("%d %d %d %lld    ", depth, score, centis, static_cast<long long>(total));
        print_pv(12);
        std::printf("\n");
        std::fflush(stdout);
    } else {
        std::printf("                                                    \r");
        std::printf("%2d)  %2d:%2d  %5.2f %7lld n/s  ", depth, minutes, seconds, score / 100.0,
                    static_cast<long long>(total / divisor));
        print_pv(8);
        std::printf("\n");
    }
}

void print_move(int index) {
    const Move& m = move_list[index];
    char from[3], to[3];
    square_to_text(m.from, from);
    square_to_text(m.to, to);
    if (xboard_mode) {
        std::printf("move %s%s", from, to);
        if (m.promotion != 0) std::printf("%c", piece_letters[m.promotion]);
        std::printf("  \n");
        std::fflush(stdout);
    } else {
        std::printf("%c%s%c%s", piece_letters[7 + type_of(board[m.from])], from,
                    m.captured != 0 ? 'x' : '-', to);
        if (m.promotion != 0) std::printf("%c", piece_letters[7 + m.promotion]);
    }
}
