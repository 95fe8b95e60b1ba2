// The search driver: search_position() finds a move for the side to move;
// think() plays one in the console's and the protocol's game flow.
#pragma once

struct Worker;  // search/search.h

#include "position/types.h"

enum class SearchOutcome {
    MOVE_CHOSEN,       // a move is chosen (when mated, a lost score comes with it)
    ILLEGAL_POSITION,  // the side not to move is in check: nothing searched
    STALEMATE,         // no legal move, not in check: nothing searched
    GAME_TOO_LONG,     // the game record is full: nothing searched
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::GAME_TOO_LONG;
    Move move{};    // the chosen root move, also left at move_list[0]
    int score = 0;  // its score; -MATE_SCORE or lower when the engine is mated
    int depth = 0;  // the iteration the search ended in
};

// search_position() searches the worker's position within its limits'
// time_per_move and depth_limit (the deadline is not watched while
// pondering is 1), with the helper threads that thread_count() gives
// (search/threads.h), and hands back the chosen root move, unmade, and its
// score. It reports the iterations through search_report (root_move,
// new_best, iteration_done) and polls the front end's input hook, but
// announces, plays and ponders nothing. With pondering 0 it also sets
// last_best_score. A checkmated side gets MOVE_CHOSEN with a score of
// -MATE_SCORE or lower and whatever move stands at index 0.
SearchResult search_position(Worker& w);

// set_search_deadline() sets the worker's deadline from its search_start_ms
// and its limits' time_per_move. With helper threads it comes sooner by
// what their last stops took (at most a quarter of the time), so that the
// answer, which waits for them, still comes within the time.
void set_search_deadline(Worker& w);

// think() plays one move for the side to move: it searches with
// search_position(), reports the chosen move, the statistics, stalemate,
// resignation and mate through search_report, makes the move and, with
// ponder_enabled, then searches on the opponent's time until input arrives.
void think(Worker& w);
