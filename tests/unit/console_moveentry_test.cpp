// Move entry: which texts make which move, promotions, the king-in-check
// refusal and the limit of the game record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "interface/console.h"
#include "interface/moveentry.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/search.h"
#include "support/console_io.h"
#include "support/worker.h"

namespace {

struct Snapshot {
    int b[120];
    int s, gp, ep;
    uint32_t lo, hi;
    int wm, bm;
    explicit Snapshot(const Position& pos) {
        std::memcpy(b, pos.board, sizeof b);
        s = pos.side;
        gp = pos.game_ply;
        ep = pos.ep_square;
        lo = pos.key_lo;
        hi = pos.key_hi;
        wm = pos.white_material;
        bm = pos.black_material;
    }
    bool operator==(const Snapshot& o) const {
        return std::memcmp(b, o.b, sizeof b) == 0 && s == o.s && gp == o.gp && ep == o.ep &&
               lo == o.lo && hi == o.hi && wm == o.wm && bm == o.bm;
    }
};

// Enters text and returns the result together with what was printed.
int enter(Worker& w, const std::string& text, std::string* printed = nullptr,
          bool protocol = false) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    int result = 0;
    const std::string out = captured_output([&] { result = enter_move(w, buffer, protocol); });
    if (printed) *printed = out;
    return result;
}

bool key_is_fresh(Position& pos) {
    const uint32_t lo = pos.key_lo, hi = pos.key_hi;
    compute_key(pos);
    return lo == pos.key_lo && hi == pos.key_hi;
}

TEST(EnterMove, PlainMovesInEitherCase) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    std::string out;
    EXPECT_EQ(enter(w, "e2e4", &out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(w.pos.board[55], PAWN);  // e4
    EXPECT_EQ(w.pos.side, BLACK);
    EXPECT_EQ(w.pos.game_ply, 1);
    EXPECT_EQ(w.pos.ply, 0);
    EXPECT_EQ(enter(w, "E7E5"), 1);
    EXPECT_EQ(enter(w, "g1F3"), 1);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

TEST(EnterMove, UpperCasesTheTextInPlace) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    char text[] = "e2e5x";
    captured_output([&] { enter_move(w, text); });
    EXPECT_STREQ(text, "E2E5X");
}

TEST(EnterMove, RefusedTextsLeaveThePositionAndPrintNothing) {
    TestWorker worker;
    Worker& w = *worker;

    for (const char* text :
         {"e2e5", "e2", "", "e2e", "i2i4", "e9e4", "e7e5", "e1e2", "e2 e4", "  e2e4"}) {
        new_game_with_tables(w.pos);
        const Snapshot before(w.pos);
        std::string out;
        EXPECT_EQ(enter(w, text, &out), 0) << text;
        EXPECT_EQ(out, "") << text;
        EXPECT_TRUE(Snapshot(w.pos) == before) << text;
    }
}

TEST(EnterMove, AFifthCharacterOfAnOrdinaryMoveIsIgnored) {
    TestWorker worker;
    Worker& w = *worker;

    for (const char* text : {"e2e4q", "e2e4-", "e2e4 and more"}) {
        new_game_with_tables(w.pos);
        EXPECT_EQ(enter(w, text), 1) << text;
        EXPECT_EQ(w.pos.board[55], PAWN) << text;
    }
}

TEST(EnterMove, CastlingAndEnPassantAreEnteredAsTheKingsAndThePawnsMove) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);  // the hash tables a set-up clears
    load_fen(w, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(enter(w, "e1g1"), 1);
    EXPECT_EQ(w.pos.board[G1], KING);
    EXPECT_EQ(w.pos.board[F1], ROOK);
    EXPECT_EQ(enter(w, "e8c8"), 1);
    EXPECT_EQ(w.pos.board[C8], -KING);
    EXPECT_EQ(w.pos.board[D8], -ROOK);

    load_fen(w, "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(enter(w, "d7d5"), 1);
    EXPECT_EQ(enter(w, "e5d6"), 1);
    EXPECT_EQ(w.pos.board[74], PAWN);   // d6
    EXPECT_EQ(w.pos.board[64], EMPTY);  // d5: the pawn taken en passant
    EXPECT_EQ(w.pos.black_pawns, 0);
    EXPECT_TRUE(key_is_fresh(w.pos));
}

struct PromotionCase {
    const char* text;
    bool protocol;
    int type;
};

TEST(EnterMove, PromotionLetters) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);  // the hash tables a set-up clears
    const PromotionCase cases[] = {
        {"a7a8", false, QUEEN},  {"a7a8c", false, KNIGHT}, {"a7a8a", false, BISHOP},
        {"a7a8t", false, ROOK},  {"a7a8d", false, QUEEN},  {"a7a8q", false, QUEEN},
        {"a7a8n", false, QUEEN}, {"a7a8b", false, QUEEN},  {"a7a8r", false, QUEEN},
        {"a7a8z", false, QUEEN}, {"a7a8N", true, KNIGHT},  {"a7a8b", true, BISHOP},
        {"a7a8r", true, ROOK},   {"a7a8q", true, QUEEN},   {"a7a8c", true, KNIGHT},
        {"a7a8a", true, BISHOP}, {"a7a8t", true, ROOK},    {"a7a8", true, QUEEN},
        {"a7a8k", true, QUEEN},  {"a7a8p", true, QUEEN},
    };
    for (const auto& c : cases) {
        load_fen(w, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
        EXPECT_EQ(enter(w, c.text, nullptr, c.protocol), 1) << c.text;
        EXPECT_EQ(w.pos.board[A8], c.type) << c.text << (c.protocol ? " (protocol)" : "");
        EXPECT_EQ(w.pos.white_pawns, 0);
        EXPECT_EQ(w.pos.white_material, piece_value[c.type]) << c.text;
    }
    load_fen(w, "4k3/8/8/8/8/8/p7/4K3 b - - 0 1");
    EXPECT_EQ(enter(w, "a2a1c"), 1);
    EXPECT_EQ(w.pos.board[A1], -KNIGHT);
}

TEST(EnterMove, AMoveThatLeavesTheKingAttackedIsAnnouncedAndTakenBack) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);  // the hash tables a set-up clears
    // The knight on c3 is pinned by the bishop on b4 against the king on e1.
    load_fen(w, "rnbqk1nr/pppp1ppp/4p3/8/1b1PP3/2N5/PPP2PPP/R1BQKBNR w KQkq - 0 1");
    const Snapshot before(w.pos);
    std::string out;
    EXPECT_EQ(enter(w, "c3d5", &out), 0);
    EXPECT_EQ(out, "\nRey blanco en e1 en jaque\n");
    EXPECT_TRUE(Snapshot(w.pos) == before);
    EXPECT_EQ(w.pos.ply, 0);

    // The king may not step into the rook's rank either.
    load_fen(w, "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    EXPECT_EQ(enter(w, "e1e2", &out), 0);
    EXPECT_EQ(out, "\nRey blanco en e2 en jaque\n");
    EXPECT_EQ(enter(w, "e1d2", &out), 1);

    load_fen(w, "r1bqkbnr/pppnpppp/3p4/1B6/3PP3/8/PPP2PPP/RNBQK1NR b KQkq - 0 1");
    EXPECT_EQ(enter(w, "d7f6", &out), 0);
    EXPECT_EQ(out, "\nRey negro en e8 en jaque\n");
}

TEST(EnterMove, AKingIsNeverTaken) {
    TestWorker worker;
    Worker& w = *worker;

    // Black is in check; with the move handed to White, as the console's
    // "C", the protocol's "white" or edit mode leave it, the rook could
    // take the king.
    new_game_with_tables(w.pos);  // the hash tables a set-up clears
    for (bool protocol : {false, true}) {
        load_fen(w, "4k3/8/8/8/8/8/4R3/4K3 b - - 0 1");
        set_side_to_move(w.pos, WHITE);
        const Snapshot before(w.pos);
        std::string out;
        EXPECT_EQ(enter(w, "e2e8", &out, protocol), 0);
        EXPECT_EQ(out, "");
        EXPECT_TRUE(Snapshot(w.pos) == before);
        EXPECT_EQ(w.pos.board[E8], -KING);
        EXPECT_EQ(enter(w, "e1d1", &out, protocol), 1) << "other moves are still made";
    }
}

TEST(EnterMove, GeneratesAtTheRootWhateverPlyWasLeft) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    w.pos.ply = -1;  // as an unmake without its make would leave it
    EXPECT_EQ(enter(w, "e2e4"), 1);
    EXPECT_EQ(w.pos.ply, 0);
    w.pos.ply = MAX_PLY - 1;
    EXPECT_EQ(enter(w, "e7e5"), 1);
}

// A game longer than the record forgets its oldest moves and goes on:
// the plies played are still counted, and the last moves can be taken
// back.
TEST(EnterMove, AGameLongerThanTheRecordGoesOn) {
    TestWorker worker;
    Worker& w = *worker;

    new_game_with_tables(w.pos);
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    constexpr int PLIES = 12004;
    constexpr int E4 = 55, F3 = 46;
    int made = 0;
    while (made < PLIES && enter(w, shuffle[made % 4]) == 1) made++;
    EXPECT_EQ(made, PLIES);
    EXPECT_LT(w.pos.game_ply, MAX_GAME_PLIES);
    EXPECT_EQ(w.pos.game_ply + w.pos.plies_before_record, PLIES);
    EXPECT_EQ(enter(w, "e2e4"), 1);
    EXPECT_EQ(w.pos.board[E4], PAWN);
    take_back_move(w.pos);
    take_back_move(w.pos);
    EXPECT_EQ(w.pos.board[F3], 0);
    EXPECT_EQ(w.pos.board[G1], KNIGHT);
    new_game_with_tables(w.pos);
    EXPECT_EQ(w.pos.plies_before_record, 0);
}

}  // namespace
