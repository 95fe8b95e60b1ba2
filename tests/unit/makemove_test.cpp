// Make and unmake along perft walks: the incremental key and counters agree
// with a recount after every move and with the key foretold before it, and
// unmake restores the whole state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "position/position.h"
#include "position/setup.h"

namespace {

// The state that walk() expects to find again after make_move() and unmake_move(). A field of
// Position that has no copy here goes unchecked, so a new one needs a line in take() and one in
// operator==.
struct Snapshot {
    int board[120], touched[120];
    int side, ep_square, white_king_sq, black_king_sq, fifty_count, game_ply, ply;
    uint32_t key_lo, key_hi;
    int counters[6];
    uint8_t castled_white, castled_black;

    static Snapshot take(const Position& pos) {
        Snapshot s;
        std::memcpy(s.board, pos.board, sizeof s.board);
        std::memcpy(s.touched, pos.touched, sizeof s.touched);
        s.side = pos.side;
        s.ep_square = pos.ep_square;
        s.white_king_sq = pos.white_king_sq;
        s.black_king_sq = pos.black_king_sq;
        s.fifty_count = pos.fifty_count;
        s.game_ply = pos.game_ply;
        s.ply = pos.ply;
        s.key_lo = pos.key_lo;
        s.key_hi = pos.key_hi;
        // Position keeps these as six separate members; the array lets them be copied and compared
        // in one step. The order matches the arrays in expect_consistent().
        int c[6] = {pos.white_material, pos.black_material, pos.white_pieces,
                    pos.black_pieces,   pos.white_pawns,    pos.black_pawns};
        std::memcpy(s.counters, c, sizeof c);
        s.castled_white = pos.castled_white;
        s.castled_black = pos.castled_black;
        return s;
    }
    bool operator==(const Snapshot& o) const {
        // Compared member by member, since the struct may end in padding after the two castled
        // bytes, and take() gives padding no defined value.
        return std::memcmp(board, o.board, sizeof board) == 0 &&
               std::memcmp(touched, o.touched, sizeof touched) == 0 && side == o.side &&
               ep_square == o.ep_square && white_king_sq == o.white_king_sq &&
               black_king_sq == o.black_king_sq && fifty_count == o.fifty_count &&
               game_ply == o.game_ply && ply == o.ply && key_lo == o.key_lo && key_hi == o.key_hi &&
               std::memcmp(counters, o.counters, sizeof counters) == 0 &&
               castled_white == o.castled_white && castled_black == o.castled_black;
    }
};

// Checks the incremental state of the current position against a recount.
void expect_consistent(Position& pos) {
    // compute_key() and recount_material() overwrite the members they calculate, so the
    // incremental values are put aside first. When they agree, the position leaves here unchanged
    // and the walk can go on from it.
    uint32_t lo = pos.key_lo, hi = pos.key_hi;
    compute_key(pos);
    ASSERT_EQ(lo, pos.key_lo);
    ASSERT_EQ(hi, pos.key_hi);
    int c[6] = {pos.white_material, pos.black_material, pos.white_pieces,
                pos.black_pieces,   pos.white_pawns,    pos.black_pawns};
    recount_material(pos);
    int r[6] = {pos.white_material, pos.black_material, pos.white_pieces,
                pos.black_pieces,   pos.white_pawns,    pos.black_pawns};
    for (int i = 0; i < 6; i++) ASSERT_EQ(c[i], r[i]) << "counter " << i;
    // Men are stored signed, white positive and black negative. This catches a king that moved
    // without its stored square.
    ASSERT_EQ(pos.board[pos.white_king_sq], KING);
    ASSERT_EQ(pos.board[pos.black_king_sq], -KING);
}

// Tries every generated move to the given depth. The moves of a ply lie between list_start[ply]
// and list_start[ply + 1], and a deeper call fills the range that follows, so the indices here
// stay valid across the recursion.
void walk(Position& pos, int depth) {
    gen_moves(pos);
    const int end = pos.list_start[pos.ply + 1];
    for (int i = pos.list_start[pos.ply]; i < end; i++) {
        Snapshot before = Snapshot::take(pos);
        // Must be asked before the move is made, as it works from the position the move starts
        // from.
        const uint64_t foretold = key_after_move(pos, i);
        make_move(pos, i);
        // The cast comes before the shift: shifting a 32-bit value by 32 is undefined.
        ASSERT_EQ(foretold, static_cast<uint64_t>(pos.key_hi) << 32 | pos.key_lo) << "move " << i;
        expect_consistent(pos);
        // Moves that leave the king in check are also made, compared and unmade; they are just not
        // followed deeper.
        if (position_legal(pos) && depth > 1) walk(pos, depth - 1);
        unmake_move(pos);
        ASSERT_TRUE(Snapshot::take(pos) == before) << "move " << i;
        // A failed ASSERT returns only from the function it stands in, so failures in
        // expect_consistent() or a deeper walk() have to be looked for here.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(MakeMove, WalksKeepKeyCountersAndRestoreState) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    // Some of these leave out the two move counters at the end, which setup_fen() has to accept.
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    };
    new_game(pos);
    for (const char* fen : fens) {
        ASSERT_TRUE(setup_fen(pos, fen)) << fen;
        walk(pos, 3);
        if (HasFatalFailure()) FAIL() << fen;
    }
}

// Returns the index in move_list that make_move() takes, or -1 when no move matches. Going back to
// ply 0 puts the list at list_start[0] however many moves were made before.
int find_move(Position& pos, int from, int to, int promotion = 0) {
    pos.ply = 0;
    gen_moves(pos);
    for (int i = pos.list_start[0]; i < pos.list_start[1]; i++)
        if (pos.move_list[i].from == from && pos.move_list[i].to == to &&
            pos.move_list[i].promotion == promotion)
            return i;
    return -1;
}

TEST(MakeMove, DoublePushSetsEnPassantAndQuietMoveCountsFifty) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    // Squares count ten to a rank from a1 = 21, so e2 is 21 + 4 + 10 = 35 and e4 is 55. The en
    // passant square is the one passed over, e3 = 45.
    make_move(pos, find_move(pos, 35, 55));
    EXPECT_EQ(pos.ep_square, 45);
    EXPECT_EQ(pos.fifty_count, 0);
    EXPECT_EQ(pos.touched[35], 1);
    EXPECT_EQ(pos.touched[55], 1);
    unmake_move(pos);
    make_move(pos, find_move(pos, G1, 46));
    EXPECT_EQ(pos.ep_square, 0);
    EXPECT_EQ(pos.fifty_count, 1);
}

TEST(MakeMove, CastlingMovesRookAndSetsFlag) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    ASSERT_TRUE(setup_fen(pos, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
    int before[120];
    std::memcpy(before, pos.touched, sizeof before);
    make_move(pos, find_move(pos, E1, G1));
    // Differences are compared because setup_fen() may leave counts that are not zero. The king's
    // two squares go up by one; the rook's squares, h1 and f1, must not.
    for (int s = 21; s <= 98; s++) EXPECT_EQ(pos.touched[s] - before[s], s == E1 || s == G1) << s;
    EXPECT_EQ(pos.board[E1], EMPTY);
    EXPECT_EQ(pos.board[F1], ROOK);
    EXPECT_EQ(pos.board[G1], KING);
    EXPECT_EQ(pos.board[H1], EMPTY);
    EXPECT_EQ(pos.white_king_sq, G1);
    EXPECT_EQ(pos.castled_white, 1);
    make_move(pos, find_move(pos, E8, C8));
    EXPECT_EQ(pos.board[A8], EMPTY);
    EXPECT_EQ(pos.board[C8], -KING);
    EXPECT_EQ(pos.board[D8], -ROOK);
    EXPECT_EQ(pos.castled_black, 1);
}

TEST(MakeMove, EnPassantAndPromotionCounters) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    ASSERT_TRUE(setup_fen(pos, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"));
    // The pawn goes from e5 (65) to d6 (74), but its victim stands on d5 (64), not on the target
    // square.
    make_move(pos, find_move(pos, 65, 74));
    EXPECT_EQ(pos.board[64], EMPTY);
    EXPECT_EQ(pos.board[74], PAWN);
    EXPECT_EQ(pos.black_material, 0);
    EXPECT_EQ(pos.black_pawns, 0);
    unmake_move(pos);
    EXPECT_EQ(pos.board[64], -PAWN);

    ASSERT_TRUE(setup_fen(pos, "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1"));
    // a7 takes the rook on b8. Four promotions share these two squares, so the piece must be
    // named. The kings count neither as material nor as pieces.
    make_move(pos, find_move(pos, 81, 92, KNIGHT));
    EXPECT_EQ(pos.board[92], KNIGHT);
    EXPECT_EQ(pos.white_material, piece_value[KNIGHT]);
    EXPECT_EQ(pos.white_pieces, 1);
    EXPECT_EQ(pos.white_pawns, 0);
    EXPECT_EQ(pos.black_material, 0);
    EXPECT_EQ(pos.black_pieces, 0);
}

TEST(MakeMove, KeyFollowsThePositionNotThePath) {
    const auto position = std::make_unique<Position>();
    Position& pos = *position;

    new_game(pos);
    const uint32_t lo = pos.key_lo, hi = pos.key_hi;
    // Both knights go out and back, so the men and the side to move are as before, while the move
    // counters are not. The key must ignore that difference.
    const int path[4][2] = {{G1, 46}, {G8, 76}, {46, G1}, {76, G8}};
    for (auto& m : path) make_move(pos, find_move(pos, m[0], m[1]));
    EXPECT_EQ(pos.key_lo, lo);
    EXPECT_EQ(pos.key_hi, hi);
    pos.side = BLACK;
    compute_key(pos);
    EXPECT_NE(pos.key_lo, lo);
}

}  // namespace
