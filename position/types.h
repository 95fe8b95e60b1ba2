// Records shared by the whole engine: moves, history records, keys and the
// slot that the hash tables' entries are made of.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/build.h"

// Piece codes on the mailbox board; black men are the negatives.
enum : int {
    EMPTY = 0,
    PAWN = 1,
    KNIGHT = 2,
    BISHOP = 3,
    ROOK = 4,
    QUEEN = 5,
    KING = 6,
    OFF_BOARD = 100,
};

enum : int { WHITE = 1, BLACK = -1 };

// Squares of the 10x12 mailbox: a1 = 21 ... h8 = 98.
// clang-format off
enum : int {
    A1 = 21, B1, C1, D1, E1, F1, G1, H1,
    A2 = 31,                         H2 = 38,
    A7 = 81,                         H7 = 88,
    A8 = 91, B8, C8, D8, E8, F8, G8, H8,
};
// clang-format on

struct Move {
    int32_t from;
    int32_t to;
    int32_t captured;   // type taken, 1 for en passant, 0 for none
    int32_t promotion;  // type the pawn becomes, always positive
    int32_t castle;     // 1 king-side, 2 queen-side
    int32_t ep_victim;  // square of the pawn taken en passant
    int32_t score;      // ordering score
};

struct GameRecord {
    int32_t key_lo;
    int32_t key_hi;
    int32_t fifty;
    int32_t from;
    int32_t to;
    int32_t ep_victim;
    int32_t ep_square;
    int32_t captured;
    int32_t promotion;
    int32_t castle;
};

struct KeyPair {
    uint32_t lo;
    uint32_t hi;
};

struct FromTo {
    int32_t from;
    int32_t to;
};

enum : int { BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

// A slot of a table that every search thread reads and writes at once:
// the data in one word, and the key XOR the data in the other. A thread
// may read the two words of different stores (another thread wrote in
// between); the key it gets back from them is then not its own, and the
// slot reads as holding another position. Both words are atomic, relaxed:
// plain moves on the machines the engine runs on.
struct SharedSlot {
    std::atomic<uint64_t> check;
    std::atomic<uint64_t> data;

    void store(uint64_t key, uint64_t d) {
        data.store(d, std::memory_order_relaxed);
        check.store(key ^ d, std::memory_order_relaxed);
    }
    // load() gives the data stored with this key, or false.
    bool load(uint64_t key, uint64_t& d) const {
        d = data.load(std::memory_order_relaxed);
        return (check.load(std::memory_order_relaxed) ^ d) == key;
    }
    uint64_t raw_data() const { return data.load(std::memory_order_relaxed); }
};

// Scores. A side mated at ply p scores p - MATE_SCORE; every score beyond
// MATE_BOUND either way is a mate.
inline constexpr int INFINITE_SCORE = 32000;
inline constexpr int MATE_SCORE = 31999;
inline constexpr int MATE_BOUND = 31900;
// The root score of a move that mates at once (the mate at ply 1), and the
// root score from which the engine announces its mate (14 moves or less).
inline constexpr int MATE_NOW_SCORE = MATE_SCORE - 1;
inline constexpr int MATE_ANNOUNCE_BOUND = 31970;
