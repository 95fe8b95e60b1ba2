// The FEN reader, the checks and finish that every set-up shares, and
// the side to move set by hand.
#include "position/setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "position/position.h"

void empty_board(Position& pos) {
    for (int s = 0; s < 120; s++) pos.board[s] = on_board(s) ? EMPTY : OFF_BOARD;
}

int piece_code(char c) {
    switch (c) {
    case 'P': return PAWN;
    case 'N': return KNIGHT;
    case 'B': return BISHOP;
    case 'R': return ROOK;
    case 'Q': return QUEEN;
    case 'K': return KING;
    case 'p': return -PAWN;
    case 'n': return -KNIGHT;
    case 'b': return -BISHOP;
    case 'r': return -ROOK;
    case 'q': return -QUEEN;
    case 'k': return -KING;
    default: return 0;
    }
}

void recount_material(Position& pos) {
    pos.white_material = pos.black_material = 0;
    pos.white_pieces = pos.black_pieces = 0;
    pos.white_pawns = pos.black_pawns = 0;
    for (int s = 21; s <= 98; s++) {
        int c = pos.board[s];
        if (c == EMPTY || c == OFF_BOARD || c == KING || c == -KING) continue;
        int t = type_of(c);
        if (c > 0) {
            pos.white_material += piece_value[t];
            if (t == PAWN) pos.white_pawns++;
            else pos.white_pieces++;
        } else {
            pos.black_material += piece_value[t];
            if (t == PAWN) pos.black_pawns++;
            else pos.black_pieces++;
        }
    }
}

bool setup_playable(Position& pos, bool require_side_not_to_move_safe) {
    int kings[2] = {0, 0}, men[2] = {0, 0}, pawns[2] = {0, 0};
    for (int s = 21; s <= 98; s++) {
        int c = pos.board[s];
        if (c == EMPTY || c == OFF_BOARD) continue;
        int colour = c > 0 ? 0 : 1;
        men[colour]++;
        if (type_of(c) == KING) kings[colour]++;
        if (type_of(c) == PAWN) {
            pawns[colour]++;
            if (s <= H1 || s >= A8) return false;
        }
    }
    if (pos.board[pos.white_king_sq] != KING || pos.board[pos.black_king_sq] != -KING) return false;
    for (int colour = 0; colour < 2; colour++)
        if (kings[colour] != 1 || men[colour] > 16 || pawns[colour] > 8) return false;
    // The engine would answer a position whose side not to move is in
    // check by capturing the king.
    if (require_side_not_to_move_safe && !position_legal(pos)) return false;
    return true;
}

// Empty game record and a fresh key for the position on the board.
static void start_record(Position& pos) {
    pos.list_start[0] = 0;
    pos.ply = 0;
    pos.fifty_count = 0;
    pos.game_ply = 0;
    pos.plies_before_record = 0;
    compute_key(pos);
}

void finish_setup(Position& pos) { start_record(pos); }

// Grants a castling right only where the king and that rook stand on
// their home squares, so that every castling move generated is legal chess.
static void grant_castling(Position& pos, int king_sq, int rook_sq, int king, uint8_t& castled) {
    if (pos.board[king_sq] != king || pos.board[rook_sq] != ROOK * (king > 0 ? 1 : -1)) return;
    castled = 0;
    pos.touched[king_sq] = 0;
    pos.touched[rook_sq] = 0;
}

// An en passant square counts only where a pawn has just made a double
// step past it; anything else would let make_move remove a man that is
// not a pawn.
static bool ep_consistent(const Position& pos, int sq) {
    if (pos.side == WHITE)
        return sq >= 71 && sq <= 78 && pos.board[sq] == EMPTY && pos.board[sq + 10] == EMPTY &&
               pos.board[sq - 10] == -PAWN;
    return sq >= 41 && sq <= 48 && pos.board[sq] == EMPTY && pos.board[sq - 10] == EMPTY &&
           pos.board[sq + 10] == PAWN;
}

// The plies of the game before the position of the last FEN read, from
// its full-move number; 0 when it gives none.

// Reads the optional move counters after the en passant field: the
// half-move clock is passed over, the full-move number kept as the plies
// played before the position (the clock counts the moves to the control
// from it).
static void read_move_number(Position& pos, const char* text, size_t i, size_t len) {
    pos.fen_plies_before = 0;
    long long numbers[2] = {-1, -1};
    for (long long& n : numbers) {
        while (i < len && text[i] == ' ') i++;
        if (i >= len || text[i] < '0' || text[i] > '9') return;
        for (n = 0; i < len && text[i] >= '0' && text[i] <= '9'; i++)
            n = std::min(n * 10 + (text[i] - '0'), 1000000LL);
    }
    if (numbers[1] >= 1)
        pos.fen_plies_before = static_cast<int>(2 * (numbers[1] - 1)) + (pos.side == BLACK ? 1 : 0);
}

// Puts the men, side, rights and en passant square of a FEN text on the
// board and tells whether the engine can play the position.
static bool place_fen(Position& pos, const char* text) {
    const size_t len = std::strlen(text);
    size_t i = 0;
    bool off_board_write = false;

    // Placement, from a8 downwards.
    empty_board(pos);
    int sq = A8;
    for (; i < len; i++) {
        char c = text[i];
        if (c == '/') {
            sq -= 18;
        } else if (c >= '1' && c <= '8') {
            sq += c - '0';
        } else if (int code = piece_code(c)) {
            if (!on_board(sq)) {
                off_board_write = true;
            } else {
                pos.board[sq] = code;
                if (code == KING) pos.white_king_sq = sq;
                if (code == -KING) pos.black_king_sq = sq;
            }
            sq++;
        } else {
            break;
        }
    }

    // Side to move.
    if (i < len) i++;
    for (; i < len && (text[i] == 'w' || text[i] == 'b'); i++)
        pos.side = text[i] == 'w' ? WHITE : BLACK;

    // Castling rights.
    pos.castled_white = pos.castled_black = 1;
    for (int s = 21; s <= 98; s++)
        if (on_board(s)) pos.touched[s] = 1;
    if (i < len) i++;
    for (; i < len; i++) {
        char c = text[i];
        if (c == 'K') grant_castling(pos, E1, H1, KING, pos.castled_white);
        else if (c == 'Q') grant_castling(pos, E1, A1, KING, pos.castled_white);
        else if (c == 'k') grant_castling(pos, E8, H8, -KING, pos.castled_black);
        else if (c == 'q') grant_castling(pos, E8, A8, -KING, pos.castled_black);
        else if (c != '-') break;
    }

    // En passant square.
    pos.ep_square = 0;
    int acc = 0;
    if (i < len) i++;
    for (; i < len; i++) {
        char c = text[i];
        if (c >= 'a' && c <= 'h') acc = c - 'a' + 1;
        else if (c >= '1' && c <= '8') acc += 10 * (c - '0' + 1);
        else if (c != '-') break;
        if (c != '-') pos.ep_square = acc;
    }
    if (pos.ep_square != 0 && !ep_consistent(pos, pos.ep_square)) pos.ep_square = 0;
    read_move_number(pos, text, i, len);

    recount_material(pos);
    const bool playable = !off_board_write && setup_playable(pos, true);

    // Knights and bishops at home count as undeveloped for the evaluation.
    static constexpr struct {
        int sq, code;
    } home[] = {
        {B1, KNIGHT},  {G1, KNIGHT},  {C1, BISHOP},  {F1, BISHOP},
        {B8, -KNIGHT}, {G8, -KNIGHT}, {C8, -BISHOP}, {F8, -BISHOP},
    };
    for (auto h : home)
        if (pos.board[h.sq] == h.code) pos.touched[h.sq] = 0;
    return playable;
}

bool setup_fen(Position& pos, const char* text) {
    if (!place_fen(pos, text)) return false;
    start_record(pos);
    pos.plies_before_record = pos.fen_plies_before;
    return true;
}

void set_side_to_move(Position& pos, int new_side) {
    if (new_side == pos.side) return;
    pos.side = new_side;
    pos.ep_square = 0;
    compute_key(pos);
}
