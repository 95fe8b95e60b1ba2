// Set-up of the position that a UCI interface sends, with the game's moves.
#include "interface/uciposition.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "interface/engine.h"
#include "interface/ucicommand.h"
#include "position/position.h"
#include "search/search.h"

// Translates between UCI move text and the engine's board, and sets up the position a "position"
// command describes. The words are parsed into a fresh UciPosition, its base is put on the
// Worker's board, and the moves are then played one by one through the legal move lookup. The
// record in current is replaced only at the end, so until then it can rebuild the earlier
// position. Squares are numbered ten to a rank, with a1 as 21 and h8 as 98.
static constexpr char PROMOTION_LETTERS[] = " pnbrqk";

// Reverses square_of(): for square 35, 35 % 10 is 5, giving 'e', and 35 / 10 is 3, giving '2',
// hence "e2".
std::string uci_move_text(int from, int to, int promotion) {
    std::string text;
    for (int sq : {from, to}) {
        text += static_cast<char>('a' - 1 + sq % 10);
        text += static_cast<char>('0' - 1 + sq / 10);
    }
    // The piece code is the index into the letters; the bounds keep it inside the string, and 0
    // adds no letter.
    if (promotion > 0 && promotion <= KING) text += PROMOTION_LETTERS[promotion];
    return text;
}

// The square of a file letter and a rank digit, either case, or 0.
static int square_of(char file, char rank) {
    file = static_cast<char>(std::tolower(static_cast<unsigned char>(file)));
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return 0;
    // Files count from 1 and ranks from 2, so "e2" is 5 + 10 * 3 = 35. No real square is 0, which
    // leaves 0 free to mean failure.
    return (file - 'a' + 1) + 10 * (rank - '1' + 2);
}

int find_uci_move(Worker& w, const std::string& text, std::string& why) {
    const bool shaped = text.size() == 4 || text.size() == 5;
    // The size is tested before any character is read, so short or empty text ends up as square 0
    // and is refused below.
    const int from = shaped ? square_of(text[0], text[1]) : 0;
    const int to = shaped ? square_of(text[2], text[3]) : 0;
    int promotion = 0;
    if (text.size() == 5) {
        switch (std::tolower(static_cast<unsigned char>(text[4]))) {
        case 'n': promotion = KNIGHT; break;
        case 'b': promotion = BISHOP; break;
        case 'r': promotion = ROOK; break;
        case 'q': promotion = QUEEN; break;
        // -1 marks an unknown letter, apart from 0, which means that no letter was given.
        default: promotion = -1; break;
        }
    }
    if (from == 0 || to == 0 || promotion < 0) {
        why = "is no move";
        return -1;
    }
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        const Move& m = w.pos.move_list[i];
        // The promotion must match too: "e7e8" looks for an entry with promotion 0 and does not
        // find the one that makes a queen.
        if (m.from != from || m.to != to || m.promotion != promotion) continue;
        // Generated moves may still be illegal, so the move is made, the resulting position
        // tested, and the move taken back before anything is returned.
        make_move(w.pos, i);
        const bool legal = position_legal(w.pos);
        unmake_move(w.pos);
        if (legal) return i;
        break;
    }
    why = "is not legal here";
    return -1;
}

bool play_uci_move(Worker& w, const std::string& text, std::string& why) {
    engine_root_moves(w);
    const int index = find_uci_move(w, text, why);
    // The index refers to the move list just generated, so nothing may regenerate the list between
    // the lookup and this call.
    return index >= 0 && engine_make_move(w, index);
}

// The side, castling and en passant fields of a FEN, where it has them:
// the board reader passes over letters it does not know, so a field such
// as "x" or "KQxq" would be read as something else without a word.
static bool fen_fields_sound(const std::string& fen) {
    // Only fields that are present are tested; the piece placement and the move counters are left
    // to engine_set_up().
    const std::vector<std::string> fields = split_words(fen);
    if (fields.size() > 1 && fields[1] != "w" && fields[1] != "b") return false;
    if (fields.size() > 2 && fields[2] != "-") {
        const std::string& rights = fields[2];
        if (rights.size() > 4) return false;
        // find() gives the first place of a letter, so a repeated one is caught: in "KK" the
        // second K is found at 0, not at 1.
        for (size_t i = 0; i < rights.size(); i++)
            if (std::string("KQkq").find(rights[i]) == std::string::npos ||
                rights.find(rights[i]) != i)
                return false;
    }
    if (fields.size() > 3 && fields[3] != "-") {
        const std::string& ep = fields[3];
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8')
            return false;
    }
    return true;
}

// Whether a word is digits only.
static bool all_digits(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// The FEN as the engine takes it, with a complaint for each part it does
// not take as written: words after its six fields are dropped, a
// half-move clock that is no count of plies is taken as 0 (the engine
// counts the fifty-move rule from the set-up on in any case) and a
// full-move number below 1 or no number as 1.
static std::string fen_as_taken(const std::string& fen, std::vector<std::string>& complaints) {
    std::vector<std::string> fields = split_words(fen);
    if (fields.size() > 6) {
        std::string extra;
        for (size_t i = 6; i < fields.size(); i++) extra += (i > 6 ? " " : "") + fields[i];
        complaints.push_back("position: " + quote_word(extra) +
                             " after the FEN's six fields is ignored");
        fields.resize(6);
    }
    if (fields.size() > 4 && !all_digits(fields[4])) {
        complaints.push_back("position: half-move clock " + quote_word(fields[4]) +
                             " is no count of plies, taken as 0");
        fields[4] = "0";
    }
    if (fields.size() > 5 &&
        (!all_digits(fields[5]) || fields[5].find_first_not_of('0') == std::string::npos)) {
        complaints.push_back("position: full-move number " + quote_word(fields[5]) +
                             " is below 1 or no number, taken as 1");
        fields[5] = "1";
    }
    std::string taken;
    for (const std::string& f : fields) taken += (taken.empty() ? "" : " ") + f;
    return taken;
}

// Sets up the base of a recorded position; false when its FEN is refused.
static bool set_up_base(Worker& w, const UciPosition& p) {
    if (p.start) {
        engine_start_position(w);
        return true;
    }
    // A FEN without its side to move is White's move, whatever went before.
    w.pos.side = WHITE;
    return engine_set_up(w, p.fen.c_str());
}

// Results are ignored because the base and the moves were accepted when the position was recorded.
void restore_position(Worker& w, const UciPosition& p) {
    set_up_base(w, p);
    std::string why;
    for (const std::string& m : p.moves) play_uci_move(w, m, why);
}

void apply_position(Worker& w, const std::vector<std::string>& words, size_t first,
                    UciPosition& current, std::vector<std::string>& complaints) {
    UciPosition wanted;
    size_t i = first;
    if (i < words.size() && words[i] == "startpos") {
        i++;
    } else if (i < words.size() && words[i] == "fen") {
        wanted.start = false;
        for (i++; i < words.size() && words[i] != "moves"; i++)
            wanted.fen += (wanted.fen.empty() ? "" : " ") + words[i];
    } else {
        complaints.push_back("position: startpos or fen expected, the position is unchanged");
        return;
    }
    if (!wanted.start && !fen_fields_sound(wanted.fen)) {
        complaints.push_back("position: illegal FEN " + quote_word(wanted.fen) +
                             ", the position is unchanged");
        return;
    }
    // What was not taken as written is worth a word only when the
    // position is taken.
    std::vector<std::string> remarks;
    const std::string written = wanted.fen;
    if (!wanted.start) wanted.fen = fen_as_taken(wanted.fen, remarks);
    if (!set_up_base(w, wanted)) {
        complaints.push_back("position: illegal FEN " + quote_word(written) +
                             ", the position is unchanged");
        restore_position(w, current);
        return;
    }
    complaints.insert(complaints.end(), remarks.begin(), remarks.end());
    if (i < words.size() && words[i] != "moves") {
        complaints.push_back(
            "position: 'moves' expected, the words after the position are ignored");
        i = words.size();
    }
    size_t n = 0;
    for (i++; i < words.size(); i++) {
        std::string why;
        n++;
        if (!play_uci_move(w, words[i], why)) {
            complaints.push_back("position: move " + std::to_string(n) + " " +
                                 quote_word(words[i]) + " " + why +
                                 ", the position stands after the moves before it");
            break;
        }
        wanted.moves.push_back(words[i]);
    }
    current = std::move(wanted);
}
