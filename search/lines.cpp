// The search of several lines, for analysis. The ordinary search (one
// line) is think.cpp's root loop, whose tree this file never touches.
#include "search/lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "position/position.h"
#include "search/search.h"

// Moves the root move at j up to index `to`; the moves between keep their
// order one place further down.
static void move_up(Worker& w, int j, int to) {
    const Move m = w.pos.move_list[j];
    std::memmove(&w.pos.move_list[to + 1], &w.pos.move_list[to],
                 sizeof(Move) * static_cast<size_t>(j - to));
    w.pos.move_list[to] = m;
}

// Leaves the legal root moves at the front, in their order; gives their
// number. Every line then has a move to rank.
static int keep_legal_root_moves(Worker& w, int root_end) {
    int legal = 0;
    for (int j = 0; j < root_end; j++) {
        make_move(w.pos, j);
        const bool ok = position_legal(w.pos);
        unmake_move(w.pos);
        if (ok) move_up(w, j, legal++);
    }
    return legal;
}

static void copy_pv(FromTo* to, const FromTo* from) {
    for (int i = 0; i <= MAX_PLY; i++) {
        to[i] = from[i];
        if (from[i].from == 0) break;
    }
}

static bool same_first_move(const RootLine& a, const RootLine& b) {
    return a.pv[0].from == b.pv[0].from && a.pv[0].to == b.pv[0].to;
}

// Searches for the best of the root moves from index `line` on, with a
// full window for the first and a null window for the others (a move
// that beats it is searched again with the full window). False when a
// stop cut the search short: the line is then not ranked.
static bool rank_one_line(Worker& w, int line, int legal, RootLine& found) {
    // The line's own variation of the last iteration leads the ordering.
    if (line < w.root_line_count) copy_pv(w.order.pv_table[0], w.root_lines[line].pv);
    int alpha = -INFINITE_SCORE;
    int best = -1;
    for (int j = line; j < legal; j++) {
        search_report->root_move(w, w.iter_depth, j);
        w.first_root_move = line == 0 && j == 0 ? 1 : 0;
        make_move(w.pos, j);
        int score;
        if (best < 0) {
            score = -alpha_beta(w, -INFINITE_SCORE, INFINITE_SCORE, w.iter_depth - 1, 1, 2);
        } else {
            score = -alpha_beta(w, -alpha - 1, -alpha, w.iter_depth - 1, 0, 2);
            if (score > alpha && !stop_search)
                score = -alpha_beta(w, -INFINITE_SCORE, -alpha, w.iter_depth - 1, 1, 2);
        }
        unmake_move(w.pos);
        if (stop_search) return false;
        if (best < 0 || score > alpha) {
            alpha = score;
            best = j;
            set_pv_row(w, w.pos.move_list[j].from, w.pos.move_list[j].to);
            copy_pv(found.pv, w.order.pv_table[0]);
        }
    }
    move_up(w, best, line);
    found.score = alpha;
    found.depth = w.iter_depth;
    return true;
}

// Puts the lines searched in this iteration in the order of their
// scores, best first, each line's move at its rank's index of the root
// list. Each line is the best of the moves the lines before it left, but
// the table changes under the searches (the other threads' entries too),
// so a later line can come out above an earlier one; its score is exact
// all the same, and it is the better move. The sort is stable: equal
// scores keep the order they were found in.
static void rank_by_score(Worker& w, RootLine* ranked, int done) {
    // An insertion sort: a few lines, nearly always in order already.
    for (int i = 1; i < done; i++) {
        const RootLine line = ranked[i];
        const Move move = w.pos.move_list[i];
        int j = i;
        for (; j > 0 && ranked[j - 1].score < line.score; j--) {
            ranked[j] = ranked[j - 1];
            w.pos.move_list[j] = w.pos.move_list[j - 1];
        }
        ranked[j] = line;
        w.pos.move_list[j] = move;
    }
}

// Deeper iterations cannot change lines that are all mates, the first
// one the engine's.
static bool all_lines_mate(Worker& w) {
    if (w.root_lines[0].score <= MATE_BOUND) return false;
    for (int i = 1; i < w.root_line_count; i++)
        if (std::abs(w.root_lines[i].score) <= MATE_BOUND) return false;
    return true;
}

// The mate the interface looks for ("go mate N"): the first line mates
// in N moves or fewer.
static bool mate_found(Worker& w) {
    const int score = w.root_lines[0].score;
    return w.limits.mate_moves > 0 && score > MATE_BOUND &&
           (MATE_SCORE + 1 - score) / 2 <= w.limits.mate_moves;
}

int rank_root_lines(Worker& w, int root_end) {
    const int legal = keep_legal_root_moves(w, root_end);
    const int lines = std::min(w.limits.multi_pv, legal);
    w.root_line_count = 0;
    if (legal == 0) return -INFINITE_SCORE;

    static RootLine ranked[MAX_MULTI_PV];
    for (w.iter_depth = 1; w.iter_depth <= w.limits.depth_limit; w.iter_depth++) {
        // No iteration starts after half a budget taken from a clock; the
        // first always runs.
        if (w.iter_depth > 1 && !w.limits.exact_time &&
            ms_since(w.search_start_ms, now_ms()) >= w.limits.time_per_move / 2)
            break;
        int done = 0;
        while (done < lines && rank_one_line(w, done, legal, ranked[done])) done++;
        if (done == 0) break;
        rank_by_score(w, ranked, done);

        // Lines a stop kept from their turn stay as they were, less the
        // moves that the fresh lines have taken.
        int count = done;
        for (int i = 0; i < w.root_line_count && count < lines; i++) {
            bool taken = false;
            for (int f = 0; f < done && !taken; f++)
                taken = same_first_move(w.root_lines[i], ranked[f]);
            if (!taken) ranked[count++] = w.root_lines[i];
        }
        std::copy(ranked, ranked + count, w.root_lines);
        w.root_line_count = count;
        search_report->lines_ranked(w, count);
        if (stop_search || all_lines_mate(w) || mate_found(w)) break;
    }
    if (w.iter_depth > w.limits.depth_limit) w.iter_depth = w.limits.depth_limit;
    return w.root_lines[0].score;
}
