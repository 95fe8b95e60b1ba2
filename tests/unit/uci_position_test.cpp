// The position a UCI interface sends, its moves, and the options that
// resize and clear the tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "interface/engine.h"
#include "interface/ucioptions.h"
#include "interface/uciposition.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/worker.h"

namespace {

// Feeds whole UCI lines to the engine's own handlers in process and compares what they leave
// behind. The position tests start from a new game; the position helper splits a line, applies it
// to the worker and returns the complaints, and a Snapshot taken before and after shows whether
// the position moved. The option tests parse a line into an OptionSetting and pass it to
// set_uci_option, where an empty answer means it was accepted. The hash tables are globals that
// outlive a single test, so a test that resizes them has to put the default size back.
struct Snapshot {
    int board[120];
    int side, game_ply;
    uint32_t key_lo, key_hi;
};

// The board is copied out, so the snapshot stays as it was while later lines change the worker's
// position.
Snapshot snapshot(const Position& pos) {
    Snapshot s;
    std::memcpy(s.board, pos.board, sizeof s.board);
    s.side = pos.side;
    s.game_ply = pos.game_ply;
    s.key_lo = pos.key_lo;
    s.key_hi = pos.key_hi;
    return s;
}

// Compares all 120 board cells, border included, but no other state such as fifty_count; a test
// that depends on more must check it itself.
bool same(const Snapshot& a, const Snapshot& b) {
    return std::memcmp(a.board, b.board, sizeof a.board) == 0 && a.side == b.side &&
           a.game_ply == b.game_ply && a.key_lo == b.key_lo && a.key_hi == b.key_hi;
}

// The bound that entry i of the transposition table holds, and a mark of
// one put there: what tells whether the table kept its contents.
int tt_bound(int i) { return unpack_tt_data(tt[i].slot.raw_data()).bound; }
// Stores under key 0 with the bound as the third packed field. Use a bound other than 0, since 0
// is what tt_bound reads from a cleared entry.
void mark_tt_entry(int i, int bound) { tt[i].slot.store(0, pack_tt_data({0, 0, bound, 0, 0})); }

// Parsing starts at word 1, just after "position" itself. An empty result means the whole line was
// accepted; current carries the accepted moves from one call to the next.
std::vector<std::string> position(Worker& w, const std::string& line, UciPosition& current) {
    std::vector<std::string> complaints;
    apply_position(w, split_words(line), 1, current, complaints);
    return complaints;
}

class UciPositionTest : public ::testing::Test {
protected:
    // Must stay declared before w: members are initialised in declaration order, and w is bound to
    // what worker_ holds.
    TestWorker worker_;
    Worker& w = *worker_;
    void SetUp() override { new_game_with_tables(w.pos); }
    UciPosition current;
};

TEST_F(UciPositionTest, StartposIsTheNewGamePositionWithItsKeys) {
    const Snapshot fresh = snapshot(w.pos);
    mark_tt_entry(5, BOUND_EXACT);  // the tables are kept
    // Moves away from the start first, so that the plain startpos on the next line has something
    // to take back.
    EXPECT_TRUE(position(w, "position startpos moves e2e4", current).empty());
    EXPECT_TRUE(position(w, "position startpos", current).empty());
    EXPECT_TRUE(same(snapshot(w.pos), fresh));
    // Squares are numbered ten to a rank, from a1 = 21 to h8 = 98, so the loop also passes over
    // the border cells between ranks, such as 29 and 30.
    for (int s = 21; s <= 98; s++) EXPECT_EQ(w.pos.touched[s], 0) << s;
    EXPECT_EQ(tt_bound(5), BOUND_EXACT);
}

TEST_F(UciPositionTest, MovesInLongAlgebraic) {
    struct Case {
        const char* line;
        // A man is signed, negative for Black. In the en passant rows 64 is d5, where the captured
        // pawn must be gone, and 74 is d6, where the capturing pawn lands. Castling to g1 takes
        // two rows, one for the king and one for the rook.
        int square, man;
    } cases[] = {
        {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", G1, KING},
        {"position startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1", F1, ROOK},
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1 moves e8c8", D8, -ROOK},
        {"position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8q", E8, QUEEN},
        {"position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8n", E8, KNIGHT},
        {"position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8B", E8, BISHOP},
        {"position fen 8/4P3/8/8/8/8/k7/6K1 w - - 0 1 moves e7e8r", E8, ROOK},
        {"position fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1 moves e5d6", 64, EMPTY},
        {"position fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1 moves e5d6", 74, PAWN},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(position(w, c.line, current).empty()) << c.line;
        EXPECT_EQ(w.pos.board[c.square], c.man) << c.line;
        // Moves from the line belong to the game, so ply, unlike game_ply, is back at 0
        // afterwards.
        EXPECT_EQ(w.pos.ply, 0) << c.line;
    }
    // The record is replaced by each line, not added to: after nine cases just the last one's move
    // is left.
    EXPECT_EQ(current.moves, (std::vector<std::string>{"e5d6"}));
}

TEST_F(UciPositionTest, AFenWithoutItsSideIsWhitesMove) {
    // Leaves Black to move, so the White expected below has to come from the default and not from
    // the position before.
    position(w, "position startpos moves e2e4", current);
    EXPECT_TRUE(position(w, "position fen 4k3/8/8/8/8/8/8/4K3", current).empty());
    EXPECT_EQ(w.pos.side, WHITE);
    EXPECT_TRUE(position(w, "position fen 4k3/8/8/8/8/8/8/4K3 b", current).empty());
    EXPECT_EQ(w.pos.side, BLACK);
}

TEST_F(UciPositionTest, SoundFieldsAreRead) {
    // Castling letters may come in any order ("qK"), the counters may be left out, and an en
    // passant field needs only to name a real square: a1 passes although no such capture exists.
    for (const char* fen : {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w qK",
                            "r3k2r/8/8/8/8/8/8/R3K2R w -", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1",
                            "4k3/8/8/8/8/8/8/4K3 w - a1 0 1"})
        EXPECT_TRUE(position(w, std::string("position fen ") + fen, current).empty()) << fen;
}

TEST_F(UciPositionTest, TheGameRecordHoldsTheMovesForRepetitions) {
    position(w, "position startpos moves g1f3 g8f6 f3g1 f6g8", current);
    EXPECT_EQ(w.pos.game_ply, 4);
    // The four knight moves lead back to the start, so the key recorded at ply 0 must equal the
    // current one; that match is what reveals a repetition.
    EXPECT_EQ(static_cast<uint32_t>(w.pos.game_history[0].key_lo), w.pos.key_lo);
    EXPECT_EQ(w.pos.fifty_count, 4);
}

TEST_F(UciPositionTest, AnIllegalFenLeavesThePosition) {
    position(w, "position startpos moves d2d4 d7d5", current);
    const Snapshot before = snapshot(w.pos);
    // The board faults include missing or doubled kings, a ninth rank, a pawn on the last rank,
    // and a side to move that already attacks the enemy king (the rook on e2 looks up the open
    // file to e8).
    for (const char* fen :
         {"8/8/8/8/8/8/8/8 w - - 0 1", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",
          "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "garbage", "", "4k3/8/8/8/8/8/8/4K3/Q7 w - - 0 1",
          "P3k3/8/8/8/8/8/8/4K3 w",
          // Fields the board reader would pass over.
          "4k3/8/8/8/8/8/8/4K3 x - - 0 1", "4k3/8/8/8/8/8/8/4K3 white", "4k3/8/8/8/8/8/8/4K3 wb",
          "r3k2r/8/8/8/8/8/8/R3K2R w KQxq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1",
          "r3k2r/8/8/8/8/8/8/R3K2R w KQkq- - 0 1", "4k3/8/8/8/8/8/8/4K3 w - e9 0 1",
          "4k3/8/8/8/8/8/8/4K3 w - i3 0 1", "4k3/8/8/8/8/8/8/4K3 w - e 0 1",
          "4k3/8/8/8/8/8/8/4K3 w - e3e6 0 1"}) {
        const auto complaints = position(w, std::string("position fen ") + fen, current);
        // An ASSERT, because complaints[0] is read next and an empty list would be indexed out of
        // bounds.
        ASSERT_EQ(complaints.size(), 1u) << fen;
        EXPECT_NE(complaints[0].find("illegal FEN"), std::string::npos) << complaints[0];
        EXPECT_TRUE(same(snapshot(w.pos), before)) << fen;
    }
    // The move record is kept along with the board: d2d4 and d7d5 are still there after every
    // refusal.
    EXPECT_EQ(current.moves.size(), 2u);
    EXPECT_FALSE(position(w, "position", current).empty());
    EXPECT_TRUE(same(snapshot(w.pos), before));
}

TEST_F(UciPositionTest, ABadMoveEndsTheList) {
    const struct {
        const char* moves;
        // Moves are counted from 1. Text without the shape of a move "is no move"; a well-formed
        // one that cannot be played "is not legal here". In the last row the queen on h5 has
        // mated, and f7 lies on her diagonal to e8.
        const char* complaint;
    } cases[] = {
        {"e2e4 e7e5 e1e3 g8f6", "position: move 3 'e1e3' is not legal here"},
        {"e2e4 e7e5 e2 g8f6", "position: move 3 'e2' is no move"},
        {"e2e4 e7e5 e2e4e5", "position: move 3 'e2e4e5' is no move"},
        {"e2e4 e7e5 i2i4", "position: move 3 'i2i4' is no move"},
        {"e2e4 e7e5 0000", "position: move 3 '0000' is no move"},
        {"e2e4 e7e5 g1f3q", "position: move 3 'g1f3q' is not legal here"},
        {"e2e4 f7f6 d2d4 g7g5 d1h5 e8f7", "position: move 6 'e8f7' is not legal here"},
    };
    for (const auto& c : cases) {
        const auto complaints =
            position(w, std::string("position startpos moves ") + c.moves, current);
        // One complaint even where g8f6 follows the bad move: the rest of the list is not tried.
        ASSERT_EQ(complaints.size(), 1u) << c.moves;
        // Compares the beginning only, so the message may go on after the expected text.
        EXPECT_EQ(complaints[0].substr(0, std::strlen(c.complaint)), c.complaint);
    }
    // The position stands after the moves before the bad one.
    position(w, "position startpos moves e2e4 e7e5 e1e3", current);
    const Snapshot after_bad = snapshot(w.pos);
    position(w, "position startpos moves e2e4 e7e5", current);
    EXPECT_TRUE(same(snapshot(w.pos), after_bad));
    // A king may not step into check.
    EXPECT_TRUE(
        position(w, "position fen 4k3/8/8/8/8/8/4r3/4K3 w - - 0 1 moves e1d1", current).empty());
    // The rook on e2 covers the second rank, so f2 is refused, while d1 above is out of its reach.
    EXPECT_FALSE(
        position(w, "position fen 4k3/8/8/8/8/8/4r3/4K3 w - - 0 1 moves e1f2", current).empty());
}

TEST_F(UciPositionTest, AGameOfAnyLength) {
    std::string line = "position startpos moves";
    // Each round of four moves restores the starting position, so the list stays legal: 1500 * 4 +
    // 1 = 6001 moves, an odd number, which leaves Black to move.
    for (int i = 0; i < 1500; i++) line += " g1f3 g8f6 f3g1 f6g8";
    line += " e2e4";
    EXPECT_TRUE(position(w, line, current).empty());
    EXPECT_EQ(w.pos.board[55], PAWN);
    EXPECT_EQ(w.pos.side, BLACK);
    // The position's own count must stay below its limit however long the line is, while
    // current.moves keeps the full list.
    EXPECT_LT(w.pos.game_ply, MAX_GAME_PLIES);
    EXPECT_EQ(current.moves.size(), 6001u);
}

TEST(UciOptions, HashSizesInTheTablesProportion) {
    int tt_count, cache_count;
    // The default size in megabytes must convert back to exactly the default entry counts, or
    // setting Hash to its default would alter the tables.
    hash_entries_for(default_hash_mb(), tt_count, cache_count);
    EXPECT_EQ(tt_count, DEFAULT_TT_ENTRIES);
    EXPECT_EQ(cache_count, DEFAULT_EVAL_CACHE_ENTRIES);
    for (int mb : {1, 2, 7, 64, 1000, 32768}) {
        hash_entries_for(mb, tt_count, cache_count);
        const double bytes = static_cast<double>(sizeof(TtEntry)) * tt_count +
                             static_cast<double>(sizeof(EvalCacheEntry)) * cache_count;
        // The two tables together may not exceed the size asked for and must use over 99 per cent
        // of it. The factor is a double because 32768 * 1048576 does not fit in an int.
        EXPECT_LE(bytes, mb * 1048576.0) << mb;
        EXPECT_GT(bytes, mb * 1048576.0 * 0.99) << mb;
        // The tolerance is one per cent of the ratio itself, since rounding to whole entries
        // shifts it slightly.
        EXPECT_NEAR(static_cast<double>(tt_count) / cache_count,
                    static_cast<double>(DEFAULT_TT_ENTRIES) / DEFAULT_EVAL_CACHE_ENTRIES,
                    0.01 * tt_count / cache_count)
            << mb;
    }
}

TEST(UciOptions, HashResizesAndClearsAndKeepsTheTablesWhenRefused) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    UciSettings settings = default_uci_settings();
    OptionSetting s;
    parse_setoption(split_words("setoption name Hash value 4"), 1, s);
    EXPECT_EQ(set_uci_option(s, settings), "");
    EXPECT_EQ(settings.hash_mb, 4);
    int tt_count, cache_count;
    hash_entries_for(4, tt_count, cache_count);
    // Accepting the option must resize the live tables as well as record the number in settings.
    EXPECT_EQ(tt_entries, tt_count);
    EXPECT_EQ(eval_cache_entries, cache_count);
    // A new game keeps the size.
    new_game_with_tables(w.pos);
    EXPECT_EQ(tt_entries, tt_count);

    mark_tt_entry(3, BOUND_LOWER);
    // This option has no value part; its two-word name is the whole command.
    parse_setoption(split_words("setoption name Clear Hash"), 1, s);
    EXPECT_EQ(set_uci_option(s, settings), "");
    EXPECT_EQ(tt_bound(3), 0);

#if !defined(__SANITIZE_ADDRESS__)
    // Tables the memory cannot hold are refused; the old ones stay,
    // contents and all. (The sanitizer's allocator ends the program
    // instead of refusing.)
    mark_tt_entry(3, BOUND_LOWER);
    // Keeping the pointer shows that the very same block survives, not a new one of equal size.
    TtEntry* old = tt;
    EXPECT_FALSE(resize_hash_tables(2147483647, 2147483647));
    EXPECT_EQ(tt, old);
    EXPECT_EQ(tt_bound(3), BOUND_LOWER);
    EXPECT_EQ(tt_entries, tt_count);
#endif

    // Back to the default size, since later tests in this process share the tables.
    parse_setoption(split_words("setoption name Hash value " + std::to_string(default_hash_mb())),
                    1, s);
    EXPECT_EQ(set_uci_option(s, settings), "");
    EXPECT_EQ(tt_entries, DEFAULT_TT_ENTRIES);
}

TEST(UciOptions, RefusalsSayWhy) {
    UciSettings settings = default_uci_settings();
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"setoption name Hash value 0",
         "option Hash value '0' is out of range 1 to 32768, unchanged"},
        {"setoption name Hash value big",
         "option Hash needs a whole number from 1 to 32768, unchanged"},
        {"setoption name Move Overhead value 6000",
         "option Move Overhead value '6000' is out of range 0 to 5000, unchanged"},
        {"setoption name Ponder value yes", "option Ponder needs true or false, unchanged"},
        {"setoption name Threads value 257",
         "option Threads value '257' is out of range 1 to 256, unchanged"},
        {"setoption name Contempt value 20", "no option named 'Contempt', ignored"},
    };
    for (const auto& c : cases) {
        OptionSetting s;
        // Parsing succeeds even for bad values and unknown names; the refusal comes from
        // set_uci_option.
        ASSERT_TRUE(parse_setoption(split_words(c.line), 1, s));
        EXPECT_EQ(set_uci_option(s, settings), c.answer);
    }
    // The same settings went through every case, so one look here shows that no refused Hash or
    // Move Overhead value was stored.
    EXPECT_EQ(settings.hash_mb, default_hash_mb());
    EXPECT_EQ(settings.move_overhead_ms, default_uci_settings().move_overhead_ms);

    OptionSetting s;
    // Option names are matched without regard to case, and so is the TRUE given to Ponder below.
    parse_setoption(split_words("setoption name move overhead value 120"), 1, s);
    EXPECT_EQ(set_uci_option(s, settings), "");
    EXPECT_EQ(settings.move_overhead_ms, 120);
    parse_setoption(split_words("setoption name Ponder value TRUE"), 1, s);
    EXPECT_EQ(set_uci_option(s, settings), "");
}

}  // namespace
