// Generator append orders and ordering scores, where a wrong order or
// score would change what the search tries first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "position/lines.h"
#include "position/notation.h"
#include "position/ordering.h"
#include "position/position.h"
#include "position/setup.h"

namespace {

class Generator : public ::testing::Test {
protected:
    // The generators read the ordering tables through the position, which
    // a search points at its own; here the test's tables, empty at the start.
    void SetUp() override {
        pos.order = &order;
        new_game(pos);
    }

    std::vector<Move> generated(void (*gen)(Position&), const char* fen = nullptr) {
        if (fen) {
            EXPECT_TRUE(setup_fen(pos, fen)) << fen;
        }
        pos.ply = 0;
        gen(pos);
        return std::vector<Move>(pos.move_list + pos.list_start[0],
                                 pos.move_list + pos.list_start[1]);
    }
    static std::string names(const std::vector<Move>& moves) {
        std::string out;
        for (const Move& m : moves) {
            char a[3], b[3];
            out += std::string(square_to_text(m.from, a)) + square_to_text(m.to, b) + " ";
        }
        return out;
    }

    // gtest makes each test's fixture on the heap.
    Position pos{};
    Ordering order{};
};

TEST_F(Generator, StartPositionOrder) {
    auto moves = generated(gen_moves);
    EXPECT_EQ(names(moves),
              "b1a3 b1c3 g1f3 g1h3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 "
              "g2g3 g2g4 h2h3 h2h4 ");
    for (const Move& m : moves) EXPECT_EQ(m.score, 0);
    EXPECT_TRUE(generated(gen_captures).empty());
}

TEST_F(Generator, BlackScansFromH8) {
    auto moves =
        generated(gen_moves, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(names(moves).substr(0, 40), "g8h6 g8f6 b8c6 b8a6 h7h6 h7h5 g7g6 g7g5 ");
}

TEST_F(Generator, PromotionsInOrderWithBonuses) {
    history_entry(order, PAWN, 82, 92) = 7;
    auto all = generated(gen_moves, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    std::vector<Move> moves;  // the king on e1 comes first in the scan
    for (const Move& m : all)
        if (m.from == 82) moves.push_back(m);
    ASSERT_EQ(moves.size(), 4u);
    const int promotion[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
    const int score[4] = {60007, 7, 7, 25007};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(moves[i].from, 82);
        EXPECT_EQ(moves[i].to, 92);
        EXPECT_EQ(moves[i].promotion, promotion[i]);
        EXPECT_EQ(moves[i].score, score[i]);
    }
    order.hash_move_from = 82;
    order.hash_move_to = 92;
    for (const Move& m : generated(gen_moves)) {
        if (m.from == 82 && m.promotion == QUEEN) {
            EXPECT_EQ(m.score, 90000 + 60000);
        }
    }
}

TEST_F(Generator, TwoEnPassantCapturesScore9000EvenAsHashMove) {
    order.hash_move_from = 64;
    order.hash_move_to = 75;
    auto moves = generated(gen_moves, "4k3/8/8/3PpP2/8/8/8/4K3 w - e6 0 1");
    std::vector<Move> ep;
    for (const Move& m : moves)
        if (m.ep_victim) ep.push_back(m);
    ASSERT_EQ(ep.size(), 2u);
    EXPECT_EQ(ep[0].from, 66);  // the pawn on f5 (e6 - 9) before the one on d5
    EXPECT_EQ(ep[1].from, 64);
    for (const Move& m : ep) {
        EXPECT_EQ(m.to, 75);
        EXPECT_EQ(m.captured, PAWN);
        EXPECT_EQ(m.ep_victim, 65);
        EXPECT_EQ(m.score, 9000);
    }
}

TEST_F(Generator, CastlingConditions) {
    struct Case {
        const char* fen;
        bool king_side, queen_side;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},
        {"r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},  // a single right stays single
        {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},
        {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", false, false},  // b1 and g1 occupied
        {"r3k2r/8/8/8/8/8/8/R2QK2R w KQ - 0 1", true, false},
        {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},  // in check
        {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", false, true},   // f1 attacked
        {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQ - 0 1", true, false},   // d1 attacked
        {"r3k2r/8/8/8/8/8/1r6/R3K2R w KQ - 0 1", true, true},    // b1 attacked is no bar
        {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQ - 0 1", false, true},    // rook off its square
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQ - 0 1", false, false},    // king off its square
    };
    for (const Case& c : cases) {
        bool ks = false, qs = false;
        for (const Move& m : generated(gen_moves, c.fen)) {
            if (m.castle == 1) ks = m.from == E1 && m.to == G1;
            if (m.castle == 2) qs = m.from == E1 && m.to == C1;
        }
        EXPECT_EQ(ks, c.king_side) << c.fen;
        EXPECT_EQ(qs, c.queen_side) << c.fen;
    }
}

TEST_F(Generator, CaptureScoresAndPawnGuard) {
    // White queen d1 can take the pawn on d5 (guarded by e6) and the knight
    // on a4 (unguarded); the c4 pawn takes d5 too.
    auto moves = generated(gen_moves, "4k3/8/4p3/3p4/n1P5/8/8/3QK3 w - - 0 1");
    int queen_takes_pawn = -1, pawn_takes_pawn = -1, queen_takes_knight = -1;
    for (const Move& m : moves) {
        if (m.from == D1 && m.to == 64) queen_takes_pawn = m.score;
        if (m.from == 53 && m.to == 64) pawn_takes_pawn = m.score;
        if (m.from == D1 && m.to == 51) queen_takes_knight = m.score;
    }
    EXPECT_EQ(queen_takes_pawn, 100 * 16 - piece_value[QUEEN] + 40000);
    EXPECT_EQ(pawn_takes_pawn, 100 * 16 - 100 + 50000);
    EXPECT_EQ(queen_takes_knight, piece_value[KNIGHT] * 16 - piece_value[QUEEN] + 50000);

    order.mate_killer[0] = {D1, 51};
    for (const Move& m : generated(gen_moves)) {
        if (m.from == D1 && m.to == 51) {
            EXPECT_EQ(m.score, 70000);
        }
    }
}

TEST_F(Generator, CapturesOnlyQueenPromotionsAndTableOrder) {
    auto moves = generated(gen_captures, "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(names(moves), "a7a8 a7b8 ");
    EXPECT_EQ(moves[0].promotion, QUEEN);
    EXPECT_EQ(moves[0].score, 60000);
    EXPECT_EQ(moves[1].promotion, QUEEN);
    EXPECT_EQ(moves[1].captured, ROOK);
    EXPECT_EQ(moves[1].score, piece_value[ROOK] * 16 - 100 + 50000 + 15000);

    order.mate_killer[0] = {81, 92};
    EXPECT_EQ(generated(gen_captures)[1].score, 70000 + 15000);

    // A queen in the middle takes in its table's direction order: +1, -1, +9, ...
    moves = generated(gen_captures, "4k3/8/2p1p3/2pQp3/2p1p3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(names(moves), "d5e5 d5c5 d5c6 d5e4 d5c4 d5e6 ");
    for (const Move& m : moves) EXPECT_EQ(m.score, 100 * 16 - piece_value[QUEEN] + 50000);

    order.pv_table[0][0] = {64, 63};
    EXPECT_EQ(generated(gen_captures)[1].score, 80000);
}

// With a floor the capture generator leaves out the captures of men worth
// no more than it, keeps every promotion, and keeps the order of the rest.
TEST_F(Generator, CapturesAboveAFloorKeepTheOrderOfTheRest) {
    const char* fen = "1n2k3/P7/2p1r3/2nQ4/4p3/8/8/4K3 w - - 0 1";
    const auto all = generated(gen_captures, fen);
    ASSERT_EQ(names(all), "d5c5 d5c6 d5e4 d5e6 a7a8 a7b8 ");
    for (int floor : {0, piece_value[PAWN], piece_value[KNIGHT], piece_value[ROOK], 5000}) {
        std::vector<Move> expected;
        for (const Move& m : all)
            if (m.promotion == QUEEN || piece_value[m.captured] > floor) expected.push_back(m);
        pos.ply = 0;
        gen_captures_above(pos, floor);
        const std::vector<Move> got(pos.move_list + pos.list_start[0],
                                    pos.move_list + pos.list_start[1]);
        EXPECT_EQ(names(got), names(expected)) << "floor " << floor;
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); i++) EXPECT_EQ(got[i].score, expected[i].score);
    }
}

// Each man of either colour, alone with an enemy rook, takes it from every
// square where the rook lies on its reach, and only there, with no floor
// and with one just below the rook; a floor at the rook's value leaves the
// capture out unless it promotes.
TEST_F(Generator, CaptureGeneratorFindsEveryTargetFromEverySquare) {
    const auto reaches = [](int man, int colour, int from, int to) {
        const int diff = to - from;
        const int step = line_steps.step[from][to];
        switch (man) {
        case PAWN: return diff == 9 * colour || diff == 11 * colour;
        case KNIGHT:
            for (int d : knight_dirs)
                if (diff == d) return true;
            return false;
        case BISHOP: return step != 0 && is_diagonal(step);
        case ROOK: return step != 0 && !is_diagonal(step);
        case QUEEN: return step != 0;
        default: return distance[from][to] == 1;
        }
    };
    for (int colour : {WHITE, BLACK}) {
        for (int man = PAWN; man <= KING; man++) {
            for (int from = A1; from <= H8; from++) {
                if (!on_board(from) || (man == PAWN && (from < 31 || from > 88))) continue;
                for (int to = A1; to <= H8; to++) {
                    if (!on_board(to) || to == from) continue;
                    for (int s = 0; s < 120; s++) pos.board[s] = on_board(s) ? EMPTY : OFF_BOARD;
                    pos.board[from] = man * colour;
                    pos.board[to] = -ROOK * colour;
                    pos.side = colour;
                    pos.ply = 0;
                    const bool expected = reaches(man, colour, from, to);
                    const bool promotes = man == PAWN && (colour == WHITE ? from > 80 : from < 40);
                    for (int floor : {-1000000, piece_value[ROOK] - 1, piece_value[ROOK]}) {
                        gen_captures_above(pos, floor);
                        bool found = false;
                        for (int i = pos.list_start[0]; i < pos.list_start[1]; i++)
                            found |= pos.move_list[i].from == from && pos.move_list[i].to == to;
                        EXPECT_EQ(found, expected && (floor < piece_value[ROOK] || promotes))
                            << "man " << man * colour << " from " << from << " to " << to
                            << " floor " << floor;
                    }
                }
            }
        }
    }
}

TEST_F(Generator, NoEnPassantInCaptureGenerator) {
    EXPECT_TRUE(generated(gen_captures, "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1").empty());
}

}  // namespace
