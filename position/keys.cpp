// Position keys: an additive lagged-Fibonacci generator (lags 24 and 55)
// draws every key once per game; compute_key builds the key from scratch.
#include "position/position.h"

KeyPair piece_keys[14][100];
KeyPair side_key_white, side_key_black;
KeyPair ep_keys[99];

static uint32_t rng_state[55];
static int rng_j, rng_k;
static bool rng_fresh = true;

// clang-format off
static constexpr uint32_t rng_seed[55] = {
    0x5414D5F4, 0xB3935330, 0xD0773E27, 0xAC62A182, 0x5DB20C92,
    0xC1E618AC, 0xD003926A, 0x171FA3B3, 0x9AD12101, 0x762172C1,
    0xBC5D9DC3, 0x07B72A70, 0x6E5AC890, 0xF7BE54D1, 0x0D6332FA,
    0x56BA8FBE, 0xEBA585EC, 0x571421C5, 0x96B3C079, 0x12EB9B92,
    0xC07C0978, 0x0700C5BD, 0x31A43513, 0x74EBA4AA, 0x4EC55DB5,
    0x2C91C2E9, 0x208771F6, 0x304EE204, 0x1E004673, 0xF3AC22F9,
    0xA8561FEB, 0xDED13435, 0xD03E7513, 0xDAE66BC2, 0x01C20BE1,
    0x46638997, 0xFB26CE62, 0x01F87FC3, 0xC0016099, 0x44429270,
    0xB04F4481, 0xF31B8AD7, 0x86DD7A46, 0x03E72091, 0x96A22589,
    0x74DCB7D4, 0x12D0FC03, 0x474A16E8, 0x2FF5717C, 0x54BDED92,
    0x783A9487, 0xE767978C, 0x3052D5CD, 0x16ECA191, 0x8EAF6D15,
};
// clang-format on

// next_random() makes one generator step; the generator is seeded on the
// first call and never again, so every new game gets keys of its own.
uint32_t next_random() {
    if (rng_fresh) {
        for (int i = 0; i < 55; i++) rng_state[i] = rng_seed[i];
        rng_j = 54;
        rng_k = 23;
        rng_fresh = false;
    }
    uint32_t x = rng_state[rng_j] + rng_state[rng_k];
    rng_state[rng_j] = x;
    rng_k = rng_k == 0 ? 54 : rng_k - 1;
    rng_j = rng_j == 0 ? 54 : rng_j - 1;
    return x;
}

void restart_random() { rng_fresh = true; }

static void draw(KeyPair& k) {
    k.lo = next_random();
    k.hi = next_random();
}

// init_keys() draws all keys in their fixed order: piece-square keys row by
// row, the two side keys, then the en passant keys.
void init_keys() {
    for (auto& row : piece_keys)
        for (int s = 0; s < 99; s++) draw(row[s]);
    draw(side_key_white);
    draw(side_key_black);
    for (auto& k : ep_keys) draw(k);
}

// compute_key() sets the key of the current position from scratch.
void compute_key(Position& pos) {
    uint32_t lo = 0, hi = 0;
    for (int s = 21; s <= 98; s++) {
        int c = pos.board[s];
        if (c != EMPTY && c != OFF_BOARD) {
            lo ^= piece_keys[c + 7][s].lo;
            hi ^= piece_keys[c + 7][s].hi;
        }
    }
    const KeyPair& sk = pos.side == WHITE ? side_key_white : side_key_black;
    lo ^= sk.lo;
    hi ^= sk.hi;
    if (pos.ep_square > 0) {
        lo ^= ep_keys[pos.ep_square].lo;
        hi ^= ep_keys[pos.ep_square].hi;
    }
    pos.key_lo = lo;
    pos.key_hi = hi;
}
