// The fuzz targets' shared input, output and invariant checks.
#include "harness.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "interface/mode.h"
#include "interface/session.h"
#include "interface/ucicommand.h"
#include "position/position.h"
#include "position/setup.h"
#include "search/hashtables.h"
#include "search/limits.h"
#include "search/search.h"

namespace fuzz {

namespace {

// The engine's worker, made by init(). The streams' read and write hooks
// get it as their cookie.
std::unique_ptr<Worker> engine;

// The input of the current run, served line by line.
std::string input_text;
size_t input_at = 0;
bool line_checks = true;
// Whether edit mode may be reading the input: from a line that holds the
// word "edit" in any case (the protocol's word, the console's) until a
// later line that holds a word beginning with "." (edit mode's last). The
// position is incomplete in between. Any doubt counts as edit mode.
bool in_edit = false;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void follow_edit_mode(size_t begin, size_t end) {
    bool names_edit = false, ends_edit = false;
    for (size_t i = begin; i < end; i++) {
        if (i + 4 <= end && (input_text[i] | 0x20) == 'e' && (input_text[i + 1] | 0x20) == 'd' &&
            (input_text[i + 2] | 0x20) == 'i' && (input_text[i + 3] | 0x20) == 't')
            names_edit = true;
        if (input_text[i] == '.' && (i == begin || is_blank(input_text[i - 1]))) ends_edit = true;
    }
    // A line that may start edit mode keeps it open whatever else it holds.
    if (names_edit) in_edit = true;
    else if (ends_edit) in_edit = false;
}

// The output of the current run and the line being written.
std::string printed;
std::string open_line;

// Whether the output is read as UCI lines, and the searches asked for and
// answered so far.
bool uci_lines = false;
int go_count = 0, bestmove_count = 0;
// The moves named by "searchmoves" in each "go" of the input, in order:
// the searches end in that order, one "bestmove" each.
std::vector<std::vector<std::string>> go_searchmoves;

// The most input a UCI session is given: what a pipe's buffer takes at
// once, so that the whole text is written before the loop reads.
constexpr size_t MAX_PIPED_INPUT = 60000;

// The state that make_move() changes and unmake_move() must restore.
struct Snapshot {
    int board[120];
    int touched[120];
    int side, ep_square, white_king_sq, black_king_sq, fifty_count, game_ply, ply;
    uint32_t key_lo, key_hi;
    int material[6];
    uint8_t castled_white, castled_black;
};

Snapshot take_snapshot(Worker& w) {
    Snapshot s;
    std::memcpy(s.board, w.pos.board, sizeof w.pos.board);
    std::memcpy(s.touched, w.pos.touched, sizeof w.pos.touched);
    s.side = w.pos.side;
    s.ep_square = w.pos.ep_square;
    s.white_king_sq = w.pos.white_king_sq;
    s.black_king_sq = w.pos.black_king_sq;
    s.fifty_count = w.pos.fifty_count;
    s.game_ply = w.pos.game_ply;
    s.ply = w.pos.ply;
    s.key_lo = w.pos.key_lo;
    s.key_hi = w.pos.key_hi;
    const int m[6] = {w.pos.white_material, w.pos.black_material, w.pos.white_pieces,
                      w.pos.black_pieces,   w.pos.white_pawns,    w.pos.black_pawns};
    std::memcpy(s.material, m, sizeof m);
    s.castled_white = w.pos.castled_white;
    s.castled_black = w.pos.castled_black;
    return s;
}

bool same(const Snapshot& a, const Snapshot& b) {
    return std::memcmp(a.board, b.board, sizeof a.board) == 0 &&
           std::memcmp(a.touched, b.touched, sizeof a.touched) == 0 && a.side == b.side &&
           a.ep_square == b.ep_square && a.white_king_sq == b.white_king_sq &&
           a.black_king_sq == b.black_king_sq && a.fifty_count == b.fifty_count &&
           a.game_ply == b.game_ply && a.ply == b.ply && a.key_lo == b.key_lo &&
           a.key_hi == b.key_hi && std::memcmp(a.material, b.material, sizeof a.material) == 0 &&
           a.castled_white == b.castled_white && a.castled_black == b.castled_black;
}

// Whether an en passant square is one that the last move, a double step,
// left behind: empty, with the pawn that stepped just past it.
bool ep_square_sound(Worker& w) {
    if (w.pos.ep_square == 0) return true;
    if (w.pos.ep_square == -1) return w.pos.ply > 0;  // a null move in the search
    if (w.pos.side == WHITE)
        return w.pos.ep_square >= 71 && w.pos.ep_square <= 78 &&
               w.pos.board[w.pos.ep_square] == EMPTY && w.pos.board[w.pos.ep_square - 10] == -PAWN;
    return w.pos.ep_square >= 41 && w.pos.ep_square <= 48 &&
           w.pos.board[w.pos.ep_square] == EMPTY && w.pos.board[w.pos.ep_square + 10] == PAWN;
}

// Reads a square of the engine's output ("e4"), 0 when it is none.
int square_at(const char* text) {
    if (text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return 0;
    return (text[0] - 'a' + 1) + 10 * (text[1] - '1' + 2);
}

// The engine announces a move: it must be one of the legal moves of the
// position on the board, which the engine has not changed yet. The moves
// are generated on the row above the root's list, which the search no
// longer needs once it announces.
void check_reply(Worker& w, int from, int to, int promotion, const char* line) {
    if (w.pos.ply != 0) fail(w, "a move announced away from the root", line);
    check_sound(w, "when a move is announced");
    if (!position_legal(w.pos))
        fail(w, "a move announced where the side not to move is in check", line);
    const Snapshot before = take_snapshot(w);
    w.pos.ply = 1;
    gen_moves(w.pos);
    bool found = false;
    for (int i = w.pos.list_start[1]; i < w.pos.list_start[2] && !found; i++) {
        const Move& m = w.pos.move_list[i];
        if (m.from != from || m.to != to || m.promotion != promotion) continue;
        make_move(w.pos, i);
        found = position_legal(w.pos) != 0;
        unmake_move(w.pos);
    }
    w.pos.ply = 0;
    if (!same(before, take_snapshot(w))) fail(w, "checking the reply changed the position", line);
    if (!found) fail(w, "the engine announced a move that is not legal here", line);
}

int promotion_of(char letter) {
    switch (letter) {
    case 'n':
    case 'C': return KNIGHT;
    case 'b':
    case 'A': return BISHOP;
    case 'r':
    case 'T': return ROOK;
    case 'q':
    case 'D': return QUEEN;
    default: return 0;
    }
}

// Reads a move as UCI writes it ("e2e4", "e7e8n"); false when the text
// is none.
bool read_uci_move(const std::string& text, int& from, int& to, int& promotion) {
    if (text.size() != 4 && text.size() != 5) return false;
    from = square_at(text.c_str());
    to = from ? square_at(text.c_str() + 2) : 0;
    promotion = 0;
    if (text.size() == 5) {
        static constexpr char letters[] = "nbrq";
        const char* at = std::strchr(letters, text[4]);
        if (text[4] == '\0' || at == nullptr) return false;
        promotion = KNIGHT + static_cast<int>(at - letters);
    }
    return from != 0 && to != 0;
}

// The index of the legal move from, to (with its promotion) among the
// moves generated at the current ply, or -1.
int legal_index(Worker& w, int from, int to, int promotion) {
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        const Move& m = w.pos.move_list[i];
        if (m.from != from || m.to != to || m.promotion != promotion) continue;
        make_move(w.pos, i);
        const bool legal = position_legal(w.pos) != 0;
        unmake_move(w.pos);
        if (legal) return i;
    }
    return -1;
}

bool any_legal_move(Worker& w) {
    gen_moves(w.pos);
    for (int i = w.pos.list_start[w.pos.ply]; i < w.pos.list_start[w.pos.ply + 1]; i++) {
        make_move(w.pos, i);
        const bool legal = position_legal(w.pos) != 0;
        unmake_move(w.pos);
        if (legal) return true;
    }
    return false;
}

// A variation ("info ... pv e2e4 e7e5"): printed at the root, its moves
// legal in turn from the position on the board. Played through above the
// root's list, as the front end plays it to print it.
void check_variation(Worker& w, const std::vector<std::string>& moves, const std::string& line) {
    if (w.pos.ply != 0) fail(w, "a variation printed away from the root", line.c_str());
    const Snapshot before = take_snapshot(w);
    w.pos.ply = 1;
    int made = 0;
    for (const std::string& text : moves) {
        int from, to, promotion;
        if (!read_uci_move(text, from, to, promotion))
            fail(w, "a variation with a word that is no move", line.c_str());
        if (w.pos.ply >= MAX_PLY - 1)
            fail(w, "a variation longer than the search goes", line.c_str());
        const int i = legal_index(w, from, to, promotion);
        if (i < 0) fail(w, "a variation with a move that is not legal in turn", line.c_str());
        make_move(w.pos, i);
        made++;
    }
    while (made-- > 0) unmake_move(w.pos);
    w.pos.ply = 0;
    if (!same(before, take_snapshot(w)))
        fail(w, "checking a variation changed the position", line.c_str());
}

// "bestmove M" or "bestmove M ponder R": printed at the root of the
// search it ends, M legal there, R legal after M; "0000" only where the
// side to move has no legal move.
void check_bestmove(Worker& w, const std::vector<std::string>& words, const std::string& line) {
    bestmove_count++;
    if (words.size() != 2 && !(words.size() == 4 && words[2] == "ponder"))
        fail(w, "a bestmove line of the wrong shape", line.c_str());
    if (w.pos.ply != 0) fail(w, "a bestmove printed away from the root", line.c_str());
    check_sound(w, "when a bestmove is printed");
    const Snapshot before = take_snapshot(w);
    w.pos.ply = 1;
    if (words[1] == "0000") {
        if (words.size() != 2) fail(w, "a ponder move after no move", line.c_str());
        if (any_legal_move(w)) fail(w, "no move given where there is a legal one", line.c_str());
    } else {
        int from, to, promotion;
        if (!read_uci_move(words[1], from, to, promotion))
            fail(w, "a bestmove that is no move", line.c_str());
        // When its go named legal moves, the move is one of them.
        bool named_legal = false, named = false;
        if (bestmove_count <= static_cast<int>(go_searchmoves.size())) {
            for (std::string name : go_searchmoves[static_cast<size_t>(bestmove_count - 1)]) {
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                int f, t, p;
                if (!read_uci_move(name, f, t, p) || legal_index(w, f, t, p) < 0) continue;
                named_legal = true;
                named = named || (f == from && t == to && p == promotion);
            }
        }
        if (named_legal && !named)
            fail(w, "a bestmove that its searchmoves do not name", line.c_str());
        const int i = legal_index(w, from, to, promotion);
        if (i < 0) fail(w, "a bestmove that is not legal here", line.c_str());
        if (words.size() == 4) {
            make_move(w.pos, i);
            if (!read_uci_move(words[3], from, to, promotion))
                fail(w, "a ponder move that is no move", line.c_str());
            if (legal_index(w, from, to, promotion) < 0)
                fail(w, "a ponder move that is not legal after the bestmove", line.c_str());
            unmake_move(w.pos);
        }
    }
    w.pos.ply = 0;
    if (!same(before, take_snapshot(w)))
        fail(w, "checking a bestmove changed the position", line.c_str());
}

// One whole UCI output line: it starts with one of the protocol's words,
// and its moves are legal where they are printed.
void check_uci_line(Worker& w, const std::string& line) {
    // The engine's lines hold single spaces between their words.
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        if (end > at) words.emplace_back(line, at, end - at);
        at = end + 1;
    }
    static const char* const first_words[] = {"id",      "option", "uciok",
                                              "readyok", "info",   "bestmove"};
    bool known = false;
    for (const char* word : first_words) known = known || (!words.empty() && words[0] == word);
    if (!known) fail(w, "an output line that is no UCI line", line.c_str());
    check_sound(w, "when a UCI line is printed");
    if (words[0] == "bestmove") {
        check_bestmove(w, words, line);
    } else if (words.size() >= 3 && words[0] == "info" && words[1] == "depth" && words[2] == "0") {
        // No search: the side to move has no legal move, and the score
        // says whether it is mated.
        const bool mated = line == "info depth 0 score mate 0";
        if (!mated && line != "info depth 0 score cp 0")
            fail(w, "an unsearched score that is neither mate nor draw", line.c_str());
        if (w.pos.ply != 0) fail(w, "an unsearched score away from the root", line.c_str());
        w.pos.ply = 1;
        const bool can_move = any_legal_move(w);
        w.pos.ply = 0;
        if (can_move || mated != (side_in_check(w.pos) != 0))
            fail(w, "an unsearched score that the position does not have", line.c_str());
    } else if (words[0] == "info" && (words.size() < 2 || words[1] != "string")) {
        for (size_t k = 1; k < words.size(); k++) {
            if (words[k] != "pv") continue;
            check_variation(
                w, std::vector<std::string>(words.begin() + static_cast<long>(k) + 1, words.end()),
                line);
            break;
        }
    }
}

// One whole output line (between line ends or carriage returns): its
// length, and the move it announces, if any.
void finish_line(Worker& w, char end) {
    if (open_line.size() + 1 > MAX_OUTPUT_LINE)
        fail(w, "an output line is too long", open_line.c_str());
    if (uci_lines) {
        check_uci_line(w, open_line);
        open_line.clear();
        return;
    }
    if (end == '\n' && open_line.compare(0, 5, "move ") == 0) {
        // The protocol's move line: "move e2e4", "move e7e8q", two blanks.
        const char* m = open_line.c_str() + 5;
        const int from = square_at(m), to = from ? square_at(m + 2) : 0;
        if (!from || !to) fail(w, "a move line without a move", open_line.c_str());
        const int promotion = promotion_of(m[4]);
        if (m[4] != ' ' && promotion == 0)
            fail(w, "a move line with a stray letter", open_line.c_str());
        check_reply(w, from, to, promotion, open_line.c_str());
    }
    const size_t at = open_line.find("Mi jugada: ");
    if (end == '\n' && at != std::string::npos) {
        // The console's move: man letter, from, '-' or 'x', to, promotion.
        const char* m = open_line.c_str() + at + 11;
        if (std::strlen(m) < 6) fail(w, "a console move too short", open_line.c_str());
        const int from = square_at(m + 1), to = square_at(m + 4);
        if (!from || !to || (m[3] != '-' && m[3] != 'x'))
            fail(w, "a console move without its squares", open_line.c_str());
        if ((m[3] == 'x') != (w.pos.board[to] != EMPTY ||
                              (to == w.pos.ep_square && type_of(w.pos.board[from]) == PAWN)))
            fail(w, "a console move that marks its capture wrongly", open_line.c_str());
        static constexpr char letters[] = " PCATDR";
        if (type_of(w.pos.board[from]) > KING || m[0] != letters[type_of(w.pos.board[from])])
            fail(w, "a console move that names the wrong man", open_line.c_str());
        check_reply(w, from, to, promotion_of(m[6]), open_line.c_str());
    }
    open_line.clear();
}

ssize_t write_output(void* cookie, const char* data, size_t size) {
    Worker& w = *static_cast<Worker*>(cookie);
    printed.append(data, size);
    for (size_t i = 0; i < size; i++) {
        if (data[i] == '\n' || data[i] == '\r') finish_line(w, data[i]);
        else open_line.push_back(data[i]);
    }
    return static_cast<ssize_t>(size);
}

// Serves the input at most one line per read, so that the checks run
// whenever the engine has taken in a whole line and asks for more.
ssize_t read_input(void* cookie, char* buffer, size_t size) {
    Worker& w = *static_cast<Worker*>(cookie);
    if (line_checks && !in_edit && input_at > 0 && input_text[input_at - 1] == '\n')
        check_sound(w, "between input lines");
    const size_t begin = input_at;
    size_t n = 0;
    while (n < size && input_at < input_text.size()) {
        const char c = input_text[input_at++];
        buffer[n++] = c;
        if (c == '\n') break;
    }
    follow_edit_mode(begin, input_at);
    return static_cast<ssize_t>(n);
}

}  // namespace

void fail(Worker& w, const char* what, const char* detail) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n  %s\n", what, detail);
    std::fprintf(stderr, "  side %d ep %d kings %d %d game_ply %d ply %d\n", w.pos.side,
                 w.pos.ep_square, w.pos.white_king_sq, w.pos.black_king_sq, w.pos.game_ply,
                 w.pos.ply);
    for (int r = 9; r >= 2; r--) {
        std::fputs("  ", stderr);
        for (int f = 1; f <= 8; f++) std::fprintf(stderr, "%3d", w.pos.board[10 * r + f]);
        std::fputs("\n", stderr);
    }
    std::abort();
}

void init() {
    engine = std::make_unique<Worker>();
    Worker& w = *engine;
    // The engine's input check sees a pipe that never holds data, so a
    // search ends by its node budget, the same for every run.
    int fds[2];
    if (pipe(fds) != 0 || dup2(fds[0], STDIN_FILENO) < 0) std::abort();
    cookie_io_functions_t out{nullptr, write_output, nullptr, nullptr};
    FILE* caught = fopencookie(&w, "w", out);
    if (!caught) std::abort();
    // Line buffered: each line reaches the checks when it is printed.
    std::setvbuf(caught, nullptr, _IOLBF, 4096);
    stdout = caught;
    stdin = nullptr;
    new_game(w.pos);
    allocate_hash_tables();
    clear_hash_tables();
}

Worker& worker() { return *engine; }

Session& session() {
    static Session the_session;
    return the_session;
}

void begin_input(Worker& w, const std::string& text, bool check_between_lines) {
    std::fflush(stdout);
    line_checks = check_between_lines;
    in_edit = false;
    printed.clear();
    open_line.clear();
    input_text = text;
    input_at = 0;
    if (stdin) std::fclose(stdin);
    cookie_io_functions_t in{read_input, nullptr, nullptr, nullptr};
    stdin = fopencookie(&w, "r", in);
    if (!stdin) std::abort();

    start_new_game(fuzz::session(), w);
    set_xboard_mode(fuzz::session(), 1);
    fuzz::session().two_player = 0;
    w.limits.pondering = 0;
    w.limits.ponder_enabled = 0;
}

void begin_uci_input(Worker& w, const std::string& whole_text) {
    const std::string text = whole_text.substr(0, MAX_PIPED_INPUT);
    begin_input(w, text, false);
    uci_lines = true;
    bestmove_count = 0;
    go_searchmoves.clear();
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::vector<std::string> words = split_words(text.substr(at, end - at));
        if (!words.empty() && words[0] == "go") {
            std::vector<std::string> complaints;
            go_searchmoves.push_back(parse_go(words, 1, complaints).searchmoves);
        }
        at = end + 1;
    }
    go_count = static_cast<int>(go_searchmoves.size());
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
        if (n <= 0) std::abort();
        written += static_cast<size_t>(n);
    }
    if (close(fds[1]) != 0 || dup2(fds[0], STDIN_FILENO) < 0 || close(fds[0]) != 0) std::abort();
}

void end_uci_input(Worker& w) {
    std::fflush(stdout);
    if (!open_line.empty()) finish_line(w, '\0');
    uci_lines = false;
    if (w.pos.ply != 0) fail(w, "the session left the search away from the root");
    if (bestmove_count != go_count) {
        char counts[64];
        std::snprintf(counts, sizeof counts, "%d go, %d bestmove", go_count, bestmove_count);
        fail(w, "not one bestmove for every go", counts);
    }
    check_sound(w, "after the input");
    if (!position_legal(w.pos)) fail(w, "the session left the side not to move in check");
    check_moves(w);
    check_sound(w, "after making and unmaking every move");
}

uint32_t input_hash(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; i++) h = (h ^ data[i]) * 16777619u;
    return h;
}

void choose_budget(const uint8_t* data, size_t size) {
    // Most searches end after a few dozen nodes; one input in 32 searches
    // 512, enough for a few iterations and the search's own rules.
    fuzz_node_budget = input_hash(data, size) % 32 == 0 ? 512 : 32;
}

void check_sound(Worker& w, const char* when) {
    int kings[2] = {0, 0}, men[2] = {0, 0}, pawns[2] = {0, 0};
    for (int s = 0; s < 120; s++) {
        const int c = w.pos.board[s];
        if (!on_board(s)) {
            if (c != OFF_BOARD) fail(w, "a border square changed", when);
            continue;
        }
        if (c < -KING || c > KING) fail(w, "a square holds no man's code", when);
        if (c == EMPTY) continue;
        const int colour = c > 0 ? 0 : 1;
        men[colour]++;
        if (type_of(c) == KING) kings[colour]++;
        if (type_of(c) == PAWN) {
            pawns[colour]++;
            if (s <= H1 || s >= A8) fail(w, "a pawn on the first or last rank", when);
        }
        if (w.pos.touched[s] < 0) fail(w, "a negative move count on a square", when);
    }
    if (kings[0] != 1 || kings[1] != 1) fail(w, "not one king a side", when);
    if (w.pos.board[w.pos.white_king_sq] != KING || w.pos.board[w.pos.black_king_sq] != -KING)
        fail(w, "a king is not where the state says", when);
    if (men[0] > 16 || men[1] > 16 || pawns[0] > 8 || pawns[1] > 8)
        fail(w, "more men than a game can have", when);
    if (w.pos.side != WHITE && w.pos.side != BLACK) fail(w, "no side to move", when);
    if (!ep_square_sound(w)) fail(w, "an en passant square that no double step left", when);
    if (w.pos.game_ply < 0 || w.pos.game_ply > MAX_GAME_PLIES + MAX_PLY)
        fail(w, "game_ply out of range", when);
    if (w.pos.ply < 0 || w.pos.ply >= MAX_PLY) fail(w, "ply out of range", when);
    if (w.pos.fifty_count < 0) fail(w, "a negative fifty-move count", when);
    if (w.pos.castled_white > 1 || w.pos.castled_black > 1)
        fail(w, "a castling flag neither 0 nor 1", when);

    const uint32_t lo = w.pos.key_lo, hi = w.pos.key_hi;
    compute_key(w.pos);
    if (lo != w.pos.key_lo || hi != w.pos.key_hi)
        fail(w, "the key is not the key of the position", when);

    const int counters[6] = {w.pos.white_material, w.pos.black_material, w.pos.white_pieces,
                             w.pos.black_pieces,   w.pos.white_pawns,    w.pos.black_pawns};
    recount_material(w.pos);
    const int fresh[6] = {w.pos.white_material, w.pos.black_material, w.pos.white_pieces,
                          w.pos.black_pieces,   w.pos.white_pawns,    w.pos.black_pawns};
    if (std::memcmp(counters, fresh, sizeof counters) != 0)
        fail(w, "the material counters are not those of the board", when);
}

void check_moves(Worker& w) {
    if (w.pos.ply != 0) fail(w, "the input left the search away from the root");
    const Snapshot root = take_snapshot(w);
    gen_moves(w.pos);
    const int begin = w.pos.list_start[0], end = w.pos.list_start[1];
    if (end - begin >= MAX_MOVES_PER_PLY) fail(w, "more moves than a ply's share of the list");
    bool replies_checked = false;
    for (int i = begin; i < end; i++) {
        const Move m = w.pos.move_list[i];
        if (!on_board(m.from) || w.pos.board[m.from] * w.pos.side <= 0)
            fail(w, "a move of no man of the mover");
        if (!on_board(m.to) || w.pos.board[m.to] * w.pos.side > 0)
            fail(w, "a move onto the mover's own man");
        make_move(w.pos, i);
        // The replies of one legal move are enough to try the other side's
        // moves; trying those of every move would cost more than the rest
        // of the input.
        if (!replies_checked && position_legal(w.pos)) {
            replies_checked = true;
            const Snapshot after = take_snapshot(w);
            gen_moves(w.pos);
            for (int j = w.pos.list_start[1]; j < w.pos.list_start[2]; j++) {
                make_move(w.pos, j);
                unmake_move(w.pos);
                if (!same(after, take_snapshot(w))) fail(w, "unmake did not restore a reply");
            }
        }
        unmake_move(w.pos);
        if (!same(root, take_snapshot(w))) fail(w, "unmake did not restore the position");
    }
}

void end_input(Worker& w) {
    std::fflush(stdout);
    if (!open_line.empty()) finish_line(w, '\0');
    w.pos.ply = 0;
    check_sound(w, "after the input");
    check_moves(w);
    check_sound(w, "after making and unmaking every move");
}

std::string keep_lines(std::string text, int max_lines) {
    size_t kept = 0;
    for (int lines = 0; lines < max_lines && kept != std::string::npos; lines++) {
        kept = text.find('\n', kept);
        if (kept != std::string::npos) kept++;
    }
    if (kept != std::string::npos) text.resize(kept);
    return text;
}

std::string without_word(std::string text, const char* word) {
    const size_t n = std::strlen(word);
    for (size_t at; (at = text.find(word)) != std::string::npos;) text[at + n - 1] ^= 0x20;
    return text;
}

const std::string& output() { return printed; }

}  // namespace fuzz
