// The engine's game, search and tables as the front ends drive them.
#include "interface/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/hashtables.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

// ---- The game ------------------------------------------------------------

// A new game allocates the hash tables the first time and empties them
// every time; a finished set-up empties them too (a FEN set-up keeps
// them).
static void new_game_and_tables(Position& pos) {
    new_game(pos);
    allocate_hash_tables();
    clear_hash_tables();
}

void engine_new_game(Worker& w) {
    new_game_and_tables(w.pos);
    reset_search_limits(w.limits);
}

void engine_start_position(Worker& w) { set_start_position(w.pos); }

bool engine_set_up(Worker& w, const char* fen) { return setup_fen(w.pos, fen); }

void engine_initial_position(Worker& w) {
    new_game_and_tables(w.pos);
    finish_setup(w.pos);
}

void engine_clear_board(Worker& w) { empty_board(w.pos); }

void engine_put_man(Worker& w, int square, int man) {
    w.pos.board[square] = man;
    if (man == KING) w.pos.white_king_sq = square;
    if (man == -KING) w.pos.black_king_sq = square;
}

bool engine_finish_edit(Worker& w) {
    // A man put on an occupied square replaced the one there, so the
    // counters come from the board, not from the words.
    recount_material(w.pos);
    // White is always to move after editing; a user who set up a Black
    // move switches sides afterwards, and the search itself refuses a
    // position whose side not to move is in check.
    const bool playable = setup_playable(w.pos, false);
    if (!playable) new_game_and_tables(w.pos);
    w.pos.castled_white = w.pos.castled_black = 1;
    for (int s = 21; s <= 98; s++)
        if (on_board(s)) w.pos.touched[s] = 1;
    w.pos.ep_square = 0;
    w.pos.side = WHITE;
    finish_setup(w.pos);
    clear_hash_tables();
    return playable;
}

void engine_root_moves(Worker& w) {
    // Generate at the root whatever ply a take-back or a search left.
    w.pos.ply = 0;
    make_room_in_record(w.pos);
    gen_moves(w.pos);
}

bool engine_make_move(Worker& w, int index) {
    make_move(w.pos, index);
    if (!position_legal(w.pos)) {
        unmake_move(w.pos);
        return false;
    }
    // A game move leaves the search root where it was.
    w.pos.ply = 0;
    return true;
}

void engine_take_back(Worker& w, int plies) {
    for (int i = 0; i < plies; i++) take_back_move(w.pos);
}

void engine_set_side_to_move(Worker& w, int side) { set_side_to_move(w.pos, side); }

// ---- The search ----------------------------------------------------------

void engine_play(Worker& w) { think(w); }

SearchResult engine_search(Worker& w, int threads) {
    set_thread_count(threads);
    return search_position(w);
}

// ---- Lines and replies ----------------------------------------------------

int engine_legal_move_count(Worker& w) {
    w.pos.ply = 0;
    gen_moves(w.pos);
    return count_legal_moves(w.pos, side_in_check(w.pos));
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

std::vector<Move> engine_line_moves(Worker& w, const std::vector<FromTo>& pv, int depth) {
    std::vector<Move> moves;
    const int root_ply = w.pos.ply;
    w.pos.ply = 1;
    auto play = [&](int i) {
        moves.push_back(w.pos.move_list[i]);
        make_move(w.pos, i);
    };
    for (const FromTo& step : pv) {
        if (static_cast<int>(moves.size()) >= MAX_SHOWN_PV) break;
        const int i = legal_follow_up(w, step.from, step.to);
        if (i < 0) break;
        play(i);
    }
    const int longest = std::min(depth, MAX_SHOWN_PV);
    while (!moves.empty() && static_cast<int>(moves.size()) < longest && !repeats_earlier(w)) {
        TtData e;
        const int i = tt_probe(w.pos, e) && e.move_from != 0
                          ? legal_follow_up(w, e.move_from, e.move_to)
                          : -1;
        if (i < 0) break;
        play(i);
    }
    for (size_t made = moves.size(); made > 0; made--) unmake_move(w.pos);
    w.pos.ply = root_ply;
    return moves;
}

bool engine_expected_reply(Worker& w, const std::vector<FromTo>& pv, Move& reply) {
    const Move& best = w.pos.move_list[0];
    // The replies are generated above the root list.
    w.pos.ply = 0;
    make_move(w.pos, 0);
    int i = -1;
    if (pv.size() >= 2 && pv[0].from == best.from && pv[0].to == best.to)
        i = legal_follow_up(w, pv[1].from, pv[1].to);
    if (i < 0) {
        TtData e;
        if (tt_probe(w.pos, e) && e.move_from != 0) i = legal_follow_up(w, e.move_from, e.move_to);
    }
    if (i >= 0) reply = w.pos.move_list[i];
    unmake_move(w.pos);
    w.pos.ply = 0;
    return i >= 0;
}

// ---- The tables and the threads ------------------------------------------

void hash_entries_for(int megabytes, int& tt_count, int& eval_cache_count) {
    tt_count = DEFAULT_TT_ENTRIES;
    eval_cache_count = DEFAULT_EVAL_CACHE_ENTRIES;
    if (megabytes == default_hash_mb()) return;
    const long long bytes = static_cast<long long>(megabytes) << 20;
    tt_count = static_cast<int>(DEFAULT_TT_ENTRIES * bytes / DEFAULT_TABLE_BYTES);
    eval_cache_count = static_cast<int>(DEFAULT_EVAL_CACHE_ENTRIES * bytes / DEFAULT_TABLE_BYTES);
    static_assert(DEFAULT_TT_ENTRIES *
                          ((static_cast<long long>(MAX_HASH_MB) << 20) / DEFAULT_TABLE_BYTES + 1) <
                      (1LL << 31),
                  "the largest table's entries are counted in an int");
    if (tt_count < 1) tt_count = 1;
    if (eval_cache_count < 1) eval_cache_count = 1;
}

void engine_clear_tables() { clear_hash_tables(); }

void engine_forget_lines(Worker& w) { std::memset(w.order.pv_table, 0, sizeof w.order.pv_table); }

static uint64_t table_bytes(int tt_count, int cache_count) {
    return static_cast<uint64_t>(sizeof(TtEntry)) * static_cast<uint64_t>(tt_count) +
           static_cast<uint64_t>(sizeof(EvalCacheEntry)) * static_cast<uint64_t>(cache_count);
}

TableChange engine_resize_tables(int megabytes, int64_t& free_mb) {
    free_mb = 0;
    int tt_count, cache_count;
    hash_entries_for(megabytes, tt_count, cache_count);
    // Interfaces send the size they were told at every start: the tables
    // of that size stay, contents and all.
    if (tt_count == tt_entries && cache_count == eval_cache_entries) return TableChange::UNCHANGED;
    // The old tables go before the new ones are filled, so their memory
    // counts as free for the new.
    const uint64_t wanted = table_bytes(tt_count, cache_count);
    const uint64_t in_use = table_bytes(tt_entries, eval_cache_entries);
    const uint64_t free_bytes = free_memory_bytes();
    if (free_bytes > 0 && wanted > free_bytes + in_use) {
        free_mb = static_cast<int64_t>((free_bytes + in_use) >> 20);
        return TableChange::NO_MEMORY;
    }
    return resize_hash_tables(tt_count, cache_count) ? TableChange::RESIZED
                                                     : TableChange::NO_MEMORY;
}

bool engine_set_threads(int threads) { return set_thread_count(threads); }

void engine_quit() {
    // A quit during a search ends the helpers before their tables go.
    stop_helpers();
    free_hash_tables();
    std::fflush(stdout);
    // Every way out that the user or the interface asks for is a normal
    // end; only a failure to get the hash tables ends with status 1.
    std::exit(0);
}
