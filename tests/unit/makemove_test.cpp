// Make and unmake along perft walks: the incremental key and counters agree
// with a recount after every move and with the key foretold before it, and
// unmake restores the whole state.
#include <gtest/gtest.h>

#include <cstring>

#include "interface/setboard.h"
#include "position/position.h"
#include "position/setup.h"

namespace {

struct Snapshot {
    int board[120], touched[120];
    int side, ep_square, white_king_sq, black_king_sq, fifty_count, game_ply, ply;
    uint32_t key_lo, key_hi;
    int counters[6];
    uint8_t castled_white, castled_black;

    static Snapshot take() {
        Snapshot s;
        std::memcpy(s.board, ::board, sizeof s.board);
        std::memcpy(s.touched, ::touched, sizeof s.touched);
        s.side = ::side;
        s.ep_square = ::ep_square;
        s.white_king_sq = ::white_king_sq;
        s.black_king_sq = ::black_king_sq;
        s.fifty_count = ::fifty_count;
        s.game_ply = ::game_ply;
        s.ply = ::ply;
        s.key_lo = ::key_lo;
        s.key_hi = ::key_hi;
        int c[6] = {white_material, black_material, white_pieces,
                    black_pieces,   white_pawns,    black_pawns};
        std::memcpy(s.counters, c, sizeof c);
        s.castled_white = ::castled_white;
        s.castled_black = ::castled_black;
        return s;
    }
    bool operator==(const Snapshot& o) const {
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
void expect_consistent() {
    uint32_t lo = key_lo, hi = key_hi;
    compute_key();
    ASSERT_EQ(lo, key_lo);
    ASSERT_EQ(hi, key_hi);
    int c[6] = {white_material, black_material, white_pieces,
                black_pieces,   white_pawns,    black_pawns};
    recount_material();
    int r[6] = {white_material, black_material, white_pieces,
                black_pieces,   white_pawns,    black_pawns};
    for (int i = 0; i < 6; i++) ASSERT_EQ(c[i], r[i]) << "counter " << i;
    ASSERT_EQ(board[white_king_sq], KING);
    ASSERT_EQ(board[black_king_sq], -KING);
}

void walk(int depth) {
    gen_moves();
    const int end = list_start[ply + 1];
    for (int i = list_start[ply]; i < end; i++) {
        Snapshot before = Snapshot::take();
        const uint64_t foretold = key_after_move(i);
        make_move(i);
        ASSERT_EQ(foretold, static_cast<uint64_t>(key_hi) << 32 | key_lo) << "move " << i;
        expect_consistent();
        if (position_legal() && depth > 1) walk(depth - 1);
        unmake_move();
        ASSERT_TRUE(Snapshot::take() == before) << "move " << i;
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(MakeMove, WalksKeepKeyCountersAndRestoreState) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    };
    new_game();
    for (const char* fen : fens) {
        load_fen(fen);
        walk(3);
        if (HasFatalFailure()) FAIL() << fen;
    }
}

int find_move(int from, int to, int promotion = 0) {
    ply = 0;
    gen_moves();
    for (int i = list_start[0]; i < list_start[1]; i++)
        if (move_list[i].from == from && move_list[i].to == to &&
            move_list[i].promotion == promotion)
            return i;
    return -1;
}

TEST(MakeMove, DoublePushSetsEnPassantAndQuietMoveCountsFifty) {
    new_game();
    make_move(find_move(35, 55));
    EXPECT_EQ(ep_square, 45);
    EXPECT_EQ(fifty_count, 0);
    EXPECT_EQ(touched[35], 1);
    EXPECT_EQ(touched[55], 1);
    unmake_move();
    make_move(find_move(G1, 46));
    EXPECT_EQ(ep_square, 0);
    EXPECT_EQ(fifty_count, 1);
}

TEST(MakeMove, CastlingMovesRookAndSetsFlag) {
    new_game();
    load_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    int before[120];
    std::memcpy(before, touched, sizeof before);
    make_move(find_move(E1, G1));
    for (int s = 21; s <= 98; s++) EXPECT_EQ(touched[s] - before[s], s == E1 || s == G1) << s;
    EXPECT_EQ(board[E1], EMPTY);
    EXPECT_EQ(board[F1], ROOK);
    EXPECT_EQ(board[G1], KING);
    EXPECT_EQ(board[H1], EMPTY);
    EXPECT_EQ(white_king_sq, G1);
    EXPECT_EQ(castled_white, 1);
    make_move(find_move(E8, C8));
    EXPECT_EQ(board[A8], EMPTY);
    EXPECT_EQ(board[C8], -KING);
    EXPECT_EQ(board[D8], -ROOK);
    EXPECT_EQ(castled_black, 1);
}

TEST(MakeMove, EnPassantAndPromotionCounters) {
    new_game();
    load_fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    make_move(find_move(65, 74));
    EXPECT_EQ(board[64], EMPTY);
    EXPECT_EQ(board[74], PAWN);
    EXPECT_EQ(black_material, 0);
    EXPECT_EQ(black_pawns, 0);
    unmake_move();
    EXPECT_EQ(board[64], -PAWN);

    load_fen("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    make_move(find_move(81, 92, KNIGHT));
    EXPECT_EQ(board[92], KNIGHT);
    EXPECT_EQ(white_material, piece_value[KNIGHT]);
    EXPECT_EQ(white_pieces, 1);
    EXPECT_EQ(white_pawns, 0);
    EXPECT_EQ(black_material, 0);
    EXPECT_EQ(black_pieces, 0);
}

TEST(MakeMove, KeyFollowsThePositionNotThePath) {
    new_game();
    const uint32_t lo = key_lo, hi = key_hi;
    const int path[4][2] = {{G1, 46}, {G8, 76}, {46, G1}, {76, G8}};
    for (auto& m : path) make_move(find_move(m[0], m[1]));
    EXPECT_EQ(key_lo, lo);
    EXPECT_EQ(key_hi, hi);
    side = BLACK;
    compute_key();
    EXPECT_NE(key_lo, lo);
}

}  // namespace
