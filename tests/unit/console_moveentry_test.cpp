// Move entry: which texts make which move, promotions, the king-in-check
// refusal and the limit of the game record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/console.h"
#include "interface/moveentry.h"
#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"
#include "support/console_io.h"

namespace {

struct Snapshot {
    int b[120];
    int s, gp, ep;
    uint32_t lo, hi;
    int wm, bm;
    Snapshot() {
        std::memcpy(b, board, sizeof b);
        s = side;
        gp = game_ply;
        ep = ep_square;
        lo = key_lo;
        hi = key_hi;
        wm = white_material;
        bm = black_material;
    }
    bool operator==(const Snapshot& o) const {
        return std::memcmp(b, o.b, sizeof b) == 0 && s == o.s && gp == o.gp && ep == o.ep &&
               lo == o.lo && hi == o.hi && wm == o.wm && bm == o.bm;
    }
};

// Enters text and returns the result together with what was printed.
int enter(const std::string& text, std::string* printed = nullptr, bool protocol = false) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    int result = 0;
    const std::string out = captured_output([&] { result = enter_move(buffer, protocol); });
    if (printed) *printed = out;
    return result;
}

bool key_is_fresh() {
    const uint32_t lo = key_lo, hi = key_hi;
    compute_key();
    return lo == key_lo && hi == key_hi;
}

TEST(EnterMove, PlainMovesInEitherCase) {
    new_game();
    std::string out;
    EXPECT_EQ(enter("e2e4", &out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(board[55], PAWN);  // e4
    EXPECT_EQ(side, BLACK);
    EXPECT_EQ(game_ply, 1);
    EXPECT_EQ(ply, 0);
    EXPECT_EQ(enter("E7E5"), 1);
    EXPECT_EQ(enter("g1F3"), 1);
    EXPECT_TRUE(key_is_fresh());
}

TEST(EnterMove, UpperCasesTheTextInPlace) {
    new_game();
    char text[] = "e2e5x";
    captured_output([&] { enter_move(text); });
    EXPECT_STREQ(text, "E2E5X");
}

TEST(EnterMove, RefusedTextsLeaveThePositionAndPrintNothing) {
    for (const char* text :
         {"e2e5", "e2", "", "e2e", "i2i4", "e9e4", "e7e5", "e1e2", "e2 e4", "  e2e4"}) {
        new_game();
        const Snapshot before;
        std::string out;
        EXPECT_EQ(enter(text, &out), 0) << text;
        EXPECT_EQ(out, "") << text;
        EXPECT_TRUE(Snapshot() == before) << text;
    }
}

TEST(EnterMove, AFifthCharacterOfAnOrdinaryMoveIsIgnored) {
    for (const char* text : {"e2e4q", "e2e4-", "e2e4 and more"}) {
        new_game();
        EXPECT_EQ(enter(text), 1) << text;
        EXPECT_EQ(board[55], PAWN) << text;
    }
}

TEST(EnterMove, CastlingAndEnPassantAreEnteredAsTheKingsAndThePawnsMove) {
    new_game();  // the hash tables a set-up clears
    load_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(enter("e1g1"), 1);
    EXPECT_EQ(board[G1], KING);
    EXPECT_EQ(board[F1], ROOK);
    EXPECT_EQ(enter("e8c8"), 1);
    EXPECT_EQ(board[C8], -KING);
    EXPECT_EQ(board[D8], -ROOK);

    load_fen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(enter("d7d5"), 1);
    EXPECT_EQ(enter("e5d6"), 1);
    EXPECT_EQ(board[74], PAWN);   // d6
    EXPECT_EQ(board[64], EMPTY);  // d5: the pawn taken en passant
    EXPECT_EQ(black_pawns, 0);
    EXPECT_TRUE(key_is_fresh());
}

struct PromotionCase {
    const char* text;
    bool protocol;
    int type;
};

TEST(EnterMove, PromotionLetters) {
    new_game();  // the hash tables a set-up clears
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
        load_fen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
        EXPECT_EQ(enter(c.text, nullptr, c.protocol), 1) << c.text;
        EXPECT_EQ(board[A8], c.type) << c.text << (c.protocol ? " (protocol)" : "");
        EXPECT_EQ(white_pawns, 0);
        EXPECT_EQ(white_material, piece_value[c.type]) << c.text;
    }
    load_fen("4k3/8/8/8/8/8/p7/4K3 b - - 0 1");
    EXPECT_EQ(enter("a2a1c"), 1);
    EXPECT_EQ(board[A1], -KNIGHT);
}

TEST(EnterMove, AMoveThatLeavesTheKingAttackedIsAnnouncedAndTakenBack) {
    new_game();  // the hash tables a set-up clears
    // The knight on c3 is pinned by the bishop on b4 against the king on e1.
    load_fen("rnbqk1nr/pppp1ppp/4p3/8/1b1PP3/2N5/PPP2PPP/R1BQKBNR w KQkq - 0 1");
    const Snapshot before;
    std::string out;
    EXPECT_EQ(enter("c3d5", &out), 0);
    EXPECT_EQ(out, "\nRey blanco en e1 en jaque\n");
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(ply, 0);

    // The king may not step into the rook's rank either.
    load_fen("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    EXPECT_EQ(enter("e1e2", &out), 0);
    EXPECT_EQ(out, "\nRey blanco en e2 en jaque\n");
    EXPECT_EQ(enter("e1d2", &out), 1);

    load_fen("r1bqkbnr/pppnpppp/3p4/1B6/3PP3/8/PPP2PPP/RNBQK1NR b KQkq - 0 1");
    EXPECT_EQ(enter("d7f6", &out), 0);
    EXPECT_EQ(out, "\nRey negro en e8 en jaque\n");
}

TEST(EnterMove, AKingIsNeverTaken) {
    // Black is in check; with the move handed to White, as the console's
    // "C", the protocol's "white" or edit mode leave it, the rook could
    // take the king.
    new_game();  // the hash tables a set-up clears
    for (bool protocol : {false, true}) {
        load_fen("4k3/8/8/8/8/8/4R3/4K3 b - - 0 1");
        set_side_to_move(WHITE);
        const Snapshot before;
        std::string out;
        EXPECT_EQ(enter("e2e8", &out, protocol), 0);
        EXPECT_EQ(out, "");
        EXPECT_TRUE(Snapshot() == before);
        EXPECT_EQ(board[E8], -KING);
        EXPECT_EQ(enter("e1d1", &out, protocol), 1) << "other moves are still made";
    }
}

TEST(EnterMove, GeneratesAtTheRootWhateverPlyWasLeft) {
    new_game();
    ply = -1;  // as an unmake without its make would leave it
    EXPECT_EQ(enter("e2e4"), 1);
    EXPECT_EQ(ply, 0);
    ply = MAX_PLY - 1;
    EXPECT_EQ(enter("e7e5"), 1);
}

// A game longer than the record forgets its oldest moves and goes on:
// the plies played are still counted, and the last moves can be taken
// back.
TEST(EnterMove, AGameLongerThanTheRecordGoesOn) {
    new_game();
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    constexpr int PLIES = 12004;
    constexpr int E4 = 55, F3 = 46;
    int made = 0;
    while (made < PLIES && enter(shuffle[made % 4]) == 1) made++;
    EXPECT_EQ(made, PLIES);
    EXPECT_LT(game_ply, MAX_GAME_PLIES);
    EXPECT_EQ(game_ply + plies_before_record, PLIES);
    EXPECT_EQ(enter("e2e4"), 1);
    EXPECT_EQ(board[E4], PAWN);
    take_back_move();
    take_back_move();
    EXPECT_EQ(board[F3], 0);
    EXPECT_EQ(board[G1], KNIGHT);
    new_game();
    EXPECT_EQ(plies_before_record, 0);
}

}  // namespace
