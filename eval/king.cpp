// King safety: castling and development in the opening, the pawn shelter
// in front of the king and the enemy pawns storming it later on, and the
// king's own square, kept at home in the middle game and drawn to the
// centre in the endgame.
#include <cstdlib>

#include "eval/terms.h"

namespace {

// Squares below are named as White sees them; for Black they are mirrored.
struct View {
    const Position& pos;
    int colour;
    // The man on the square, own men positive, enemy men negative.
    int man(char file, int rank) const {
        return pos.board[relative_square(square_at(file, rank), colour)] * colour;
    }
    bool moved(char file, int rank) const {
        return pos.touched[relative_square(square_at(file, rank), colour)] > 0;
    }
    bool own_pawn(char file, int rank) const { return man(file, rank) == PAWN; }
    bool enemy_pawn(char file, int rank) const { return man(file, rank) == -PAWN; }
    bool own_bishop(char file, int rank) const { return man(file, rank) == BISHOP; }
};

bool has_castled(const Position& pos, int colour) {
    return (colour == WHITE ? pos.castled_white : pos.castled_black) == 1;
}

// The two wings differ in the shelter count's start, in what a fianchetto
// bishop is worth, and in whether that bishop covers the hole in front of
// the king.
struct Wing {
    char f, g, h;  // the files in the roles of f, g and h
    int start_castled, start_uncastled;
    int fianchetto;
    bool bishop_covers_hole;
};
constexpr Wing KINGSIDE{'f', 'g', 'h', 2, -1, 8, true};
constexpr Wing QUEENSIDE{'c', 'b', 'a', 1, -2, 6, false};

int wing_shelter(const Position& pos, EvalState& ev, int colour, int king_file, const Wing& w) {
    const View at{pos, colour};
    int c = has_castled(pos, colour) ? w.start_castled : w.start_uncastled;

    if (at.own_pawn(w.f, 2)) c += 2;
    else if (at.own_pawn(w.f, 3)) c += 1;
    else if (!at.own_pawn(w.f, 4)) c -= 1;

    if (at.own_pawn(w.g, 2)) c += 4;
    else if (at.own_pawn(w.g, 3)) c += at.own_bishop(w.g, 2) ? w.fianchetto : 2;
    else if (!at.own_pawn(w.g, 4)) c -= 2;

    if (at.own_pawn(w.h, 2)) c += 3;
    else if (at.own_pawn(w.h, 3)) c += 2;
    else if (!at.own_pawn(w.h, 4)) c -= 2;

    // The hole in front of the king on the g-file.
    if (!at.own_pawn(w.g, 2) && !(w.bishop_covers_hole && at.own_bishop(w.g, 2))) {
        if (at.own_pawn(w.f, 2)) c -= 1;
        else if (at.own_pawn(w.f, 3)) c -= 3;
        else c -= 4;
    }

    // Enemy pawns: deep inside the shelter when the kings face each other,
    // storming it when the enemy king sits on the other wing.
    const int d = std::abs(king_file - file_of[king_square(pos, -colour)]);
    if (d <= 1) {
        if (at.enemy_pawn(w.h, 2)) c -= 3;
        if (at.enemy_pawn(w.h, 3)) c -= 2;
        if (at.enemy_pawn(w.g, 2)) c -= 3;
        if (at.enemy_pawn(w.g, 3)) c -= 2;
    } else if (d >= 3) {
        if (at.enemy_pawn(w.f, 3)) c -= 3;
        else if (at.enemy_pawn(w.f, 4)) c -= 2;
        else if (at.enemy_pawn(w.f, 5)) c -= 1;
        if (at.enemy_pawn(w.g, 3)) c -= 4;
        else if (at.enemy_pawn(w.g, 4)) c -= 3;
        else if (at.enemy_pawn(w.g, 5)) c -= 2;
        if (at.enemy_pawn(w.h, 3)) c -= 4;
        else if (at.enemy_pawn(w.h, 4)) c -= 3;
        else if (at.enemy_pawn(w.h, 5)) c -= 2;
    }
    return 6 * c + open_file_penalties(ev, colour, king_file);
}

}  // namespace

int development_score(const Position& pos, int colour) {
    const View at{pos, colour};
    int castle = 0, readiness = 0;
    if (has_castled(pos, colour)) {
        readiness = 3;
    } else if (at.moved('e', 1) || (at.moved('h', 1) && at.moved('a', 1))) {
        castle = -15;
    } else if (at.man('f', 1) == EMPTY && at.man('g', 1) == EMPTY) {
        readiness = 1;
    }
    // The minor pieces' first moves count as development, on Linux also the
    // centre pawns'.
    int development = readiness + (at.moved('e', 2) ? weights.development_e2 : 0) +
                      (at.moved('d', 2) ? weights.development_d2 : 0);
    development += at.moved('b', 1) + at.moved('c', 1) + at.moved('f', 1) + at.moved('g', 1);

    int v = castle + development;
    if (pawns_of(pos, colour) < pawns_of(pos, -colour)) v -= weights.pawn_deficit;

    const bool e4 = at.own_pawn('e', 4), d4 = at.own_pawn('d', 4);
    if (e4 || d4) v += 10;
    if (e4 && d4 && !at.enemy_pawn('e', 5) && !at.enemy_pawn('d', 5)) v += weights.centre_pair;

    // A centre pawn that cannot advance locks in the bishops.
    if (at.own_pawn('e', 2) && at.man('e', 3) != EMPTY) v -= 20;
    if (at.own_pawn('d', 2) && at.man('d', 3) != EMPTY) v -= 20;
    return v;
}

int open_file_penalties(EvalState& ev, int colour, int king_file) {
    int v = 0;
    if (!own_pawn_on_file(ev, king_file, -colour))
        v -= own_pawn_on_file(ev, king_file, colour) ? 10 : 20;
    for (int f : {king_file - 1, king_file + 1}) {
        if (f < 1 || f > 8) continue;
        if (!own_pawn_on_file(ev, f, -colour)) v -= own_pawn_on_file(ev, f, colour) ? 6 : 10;
    }
    return v;
}

int white_kingside_shelter(const Position& pos, EvalState& ev, int king_file) {
    return wing_shelter(pos, ev, WHITE, king_file, KINGSIDE);
}
int white_queenside_shelter(const Position& pos, EvalState& ev, int king_file) {
    return wing_shelter(pos, ev, WHITE, king_file, QUEENSIDE);
}
int black_kingside_shelter(const Position& pos, EvalState& ev, int king_file) {
    return wing_shelter(pos, ev, BLACK, king_file, KINGSIDE);
}
int black_queenside_shelter(const Position& pos, EvalState& ev, int king_file) {
    return wing_shelter(pos, ev, BLACK, king_file, QUEENSIDE);
}

namespace {

// The man on a square counted from the king, which for a king on the far
// edge may lie beyond the board's 120 cells: there stands no pawn.
int man_near_king(const Position& pos, int t) {
    return t >= 0 && t < 120 ? pos.board[t] : OFF_BOARD;
}

}  // namespace

int file_shelter(const Position& pos, EvalState& ev, int colour, int king_sq, int file_step) {
    const int f = file_of[king_sq] + file_step;
    const int first = king_sq + colour * 10 + file_step;
    const int second = first + colour * 10, third = second + colour * 10;
    int v;
    if (man_near_king(pos, first) == colour * PAWN) v = 10;
    else if (man_near_king(pos, second) == colour * PAWN) v = 4;
    else v = own_pawn_on_file(ev, f, colour) ? -20 : -25;
    // Enemy pawns: none to open the file, or one storming it.
    if (!own_pawn_on_file(ev, f, -colour)) v -= 15;
    else if (man_near_king(pos, second) == -colour * PAWN) v -= 10;
    else if (man_near_king(pos, third) == -colour * PAWN) v -= 5;
    return v;
}

namespace {

// Each build's king shelter.
template <class Rules>
struct ShelterRules;

template <>
struct ShelterRules<LinuxRules> {
    // Linux: the fixed squares of the king's wing.
    static int king_shelter(const Position& pos, EvalState& ev, int colour) {
        const int fk = file_of[king_square(pos, colour)];
        if (colour == WHITE) {
            if (fk <= 3) return white_queenside_shelter(pos, ev, fk);
            if (fk >= 7) return white_kingside_shelter(pos, ev, fk);
        } else {
            if (fk <= 3) return black_queenside_shelter(pos, ev, fk);
            if (fk >= 6) return black_kingside_shelter(pos, ev, fk);
        }
        return open_file_penalties(ev, colour, fk);
    }
};

template <>
struct ShelterRules<WindowsRules> {
    // Windows: measured from the king's own square, on every rank.
    static int king_shelter(const Position& pos, EvalState& ev, int colour) {
        const int k = king_square(pos, colour);
        const int fk = file_of[k];
        if (fk == 4 || fk == 5) {
            // A king in the centre fears the files with no pawn at all.
            int v = 0;
            for (int f = fk - 1; f <= fk + 1; f++)
                if (no_pawn_on_file(ev, f)) v -= 15;
            return v;
        }
        int v = 0;
        const View at{pos, colour};
        if (fk >= 6 && at.own_bishop('g', 2)) v += 8;
        for (int file_step : {-1, 0, 1}) v += file_shelter(pos, ev, colour, k, file_step);
        return v;
    }
};

using Shelter = ShelterRules<BuildRules>;

}  // namespace

int king_shelter(const Position& pos, EvalState& ev, int colour) {
    return Shelter::king_shelter(pos, ev, colour);
}

int middle_game_king(const Position& pos, EvalState& ev, int sq, int colour) {
    int v = king_mg_table[relative_square(sq, colour)];
    // Castling matters while the enemy still has the pieces to attack.
    if (!ev.opening_phase && piece_material_of(ev, -colour) > 2009) {
        const View at{pos, colour};
        if (has_castled(pos, colour)) v += weights.castled_bonus;
        else if (at.moved('e', 1) || (at.moved('a', 1) && at.moved('h', 1)))
            v -= weights.uncastled_penalty;
    }
    return v + (colour == WHITE ? ev.white_shelter : ev.black_shelter);
}

int endgame_king(const Position& pos, int sq, int colour) {
    return king_eg_table[sq] + opposition(pos, colour);
}
