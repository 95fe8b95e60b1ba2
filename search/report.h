// The seam between the search and the front ends. The search tells what
// happens through the active front end's report, handing each hook the
// worker whose search it is (its position, lines and counters); the front end formats
// its own texts (or none). Each front end keeps one SearchReport and
// installs it with set_search_report() when its mode begins; the hooks are
// called a few times per search, never per node, and each must be set
// (an empty function where the front end shows nothing).
#pragma once

struct Worker;  // search/search.h

inline void no_ranked_lines(Worker&, int) {}

struct SearchReport {
    // root_move() comes before the root move at move_list[index] is
    // searched in the iteration of that depth (index counts from 0; the
    // move is not made yet). Today's console shows its "Analizando" line.
    void (*root_move)(Worker& w, int depth, int index);

    // new_best() comes when a root move becomes the best of the iteration
    // of that depth, with its score; the principal variation is in
    // pv_table[0] (the move first). It comes at every depth, also when
    // stop_search is set (the line was then cut short).
    void (*new_best)(Worker& w, int depth, int score);

    // iteration_done() comes when an iteration ends, with the best score
    // it has; stop_search tells whether the search was cut short in it.
    void (*iteration_done)(Worker& w, int depth, int score);

    // input_stops_search() is asked every POLL_NODES * INPUT_POLL_EVERY
    // nodes of any kind (search/search.h), from the second iteration on,
    // while poll_input is 1: true ends the search (stop_search is set and
    // every node returns). It may leave waiting input unread, for the
    // front end's loop, or read and serve it itself and return false to go
    // on; it may also change the limits for the rest of the search:
    // setting pondering to 0 and search_deadline_ms (from now_ms() on)
    // turns a search on the opponent's time into a timed one (no iteration
    // starts once time_per_move / 2 has passed since search_start_ms, so
    // move that too if the budget is to count from then).
    bool (*input_stops_search)(Worker& w);

    // What think() reports of the game; ponder is true when the search
    // ran on the opponent's time.
    //
    // illegal_position(): the side not to move is in check; no search.
    void (*illegal_position)(Worker& w);
    // stalemate(): the side to move has no legal move and is not in check.
    void (*stalemate)(Worker& w, bool ponder);
    // resigns(): the search found the engine mated (or checkmated now).
    void (*resigns)(Worker& w, bool ponder);
    // chosen_move(): the move at move_list[index] is chosen, not made yet.
    void (*chosen_move)(Worker& w, int index, bool ponder);
    // statistics(): after the chosen move of a search that is no ponder
    // search; the counters of search.h and eval/evaluate.h hold its figures.
    void (*statistics)(Worker& w);
    // position_after_move(): the move is played (and any ponder search
    // after it is over); the front end may show the position.
    void (*position_after_move)(Worker& w);
    // mate_announcement(): the score is a mate for the engine; moves is
    // the number of moves still to the mate after the one played, 0 (or
    // less) when the move played mates; side is then the mated side.
    void (*mate_announcement)(Worker& w, int moves, bool ponder);

    // lines_ranked() comes when a search of several lines (multi_pv above
    // 1) has ranked its root moves anew, once an iteration and when a stop
    // cuts one short: root_lines[0..count) hold them, best first. Such a
    // search reports no new_best or iteration_done. Only a front end that
    // asks for several lines needs to set it.
    void (*lines_ranked)(Worker& w, int count) = no_ranked_lines;

    // owner: the front end's own object behind the hooks (its session),
    // for a front end whose hooks need one; the hooks reach it through
    // search_report.
    void* owner = nullptr;
};

// The report that shows nothing and lets no input stop a search: the
// active one until a front end sets its own, and the one of searches that
// nobody watches.
extern const SearchReport silent_report;

// The active front end's report; silent_report until a front end sets its
// own.
extern const SearchReport* search_report;

// set_search_report() makes report the active one; it must outlive its use.
void set_search_report(const SearchReport& report);
