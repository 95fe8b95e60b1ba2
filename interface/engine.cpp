// The engine's game, search and tables as the front ends drive them.
#include "interface/engine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/threads.h"

// ---- The game ------------------------------------------------------------

void engine_new_game(Worker& w) {
    new_game(w.pos);
    reset_search_limits(w.limits);
}

void engine_start_position(Worker& w) { set_start_position(w.pos); }

bool engine_set_up(Worker& w, const char* fen) { return setup_fen(w.pos, fen); }

void engine_initial_position(Worker& w) {
    new_game(w.pos);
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
    if (!playable) new_game(w.pos);
    w.pos.castled_white = w.pos.castled_black = 1;
    for (int s = 21; s <= 98; s++)
        if (on_board(s)) w.pos.touched[s] = 1;
    w.pos.ep_square = 0;
    w.pos.side = WHITE;
    finish_setup(w.pos);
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

// ---- The tables and the threads ------------------------------------------

static constexpr long long DEFAULT_TABLE_BYTES =
    static_cast<long long>(sizeof(TtEntry)) * DEFAULT_TT_ENTRIES +
    static_cast<long long>(sizeof(EvalCacheEntry)) * DEFAULT_EVAL_CACHE_ENTRIES;

int default_hash_mb() { return static_cast<int>((DEFAULT_TABLE_BYTES + (1 << 19)) >> 20); }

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
