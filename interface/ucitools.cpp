// The commands for developers and tools: "d", "eval", "debug on", "bench".
#include "interface/ucitools.h"

#include "eval/evaluate.h"
#include "interface/bench.h"
#include "interface/display.h"
#include "interface/engine.h"
#include "interface/ucisession.h"
#include "position/position.h"
#include "search/report.h"
#include "search/search.h"

// The full-move number of the position: its FEN's (1 when it gives none
// that can be read), counted on over the game's moves.
static long long full_move_number(const UciPosition& p) {
    long long number = 1;
    bool black_began = false;
    if (!p.start) {
        const std::vector<std::string> fields = split_words(p.fen);
        black_began = fields.size() > 1 && fields[1] == "b";
        if (fields.size() > 5 && (!parse_number(fields[5], number) || number < 1)) number = 1;
    }
    const long long plies = static_cast<long long>(p.moves.size());
    return number + (plies + (black_began ? 1 : 0)) / 2;
}

void show_board(UciSession& s) {
    for (const std::string& row : board_text(s.w)) uci_say(row);
    uci_say("Fen: " + position_fen(s.w, full_move_number(s.position)));
}

// The cache is left as it was, so that the next search is the one it
// would have been.
void show_evaluation(UciSession& s) {
    Worker& w = s.w;
    w.pos.ply = 0;
    const int score = evaluate_without_storing(w.pos, w.eval);
    uci_say("Evaluation: " + std::to_string(score) + " cp for the side to move (" +
            (w.pos.side == WHITE ? "White" : "Black") + ")");
}

// What an engine tells of itself at start-up, here only when asked, so
// that the handshake stays as interfaces expect it.
void describe_build(UciSession& s) {
    const int threads = s.settings.threads;
    uci_say(std::string(UCI_ENGINE_NAME) + ": " + interface_tuning.rules_name + " rules, " +
            std::to_string(s.settings.hash_mb) + " MB of tables (transposition table " +
            std::to_string(tt_entries) + " entries, evaluation cache " +
            std::to_string(eval_cache_entries) + " entries), " + std::to_string(threads) +
            (threads == 1 ? " thread" : " threads"));
}

// It reads no input until it is over: a "stop" would change its figures.
// Its total is the build's bench signature while the tables have their
// usual size; afterwards they are empty, as after "ucinewgame".
void run_bench_command(UciSession& s, const std::vector<std::string>& words) {
    int depth = BENCH_DEPTH;
    if (words.size() > 2 || (words.size() == 2 && !bench_depth_from_text(words[1], depth))) {
        std::string given;
        for (size_t i = 1; i < words.size(); i++) given += (i > 1 ? " " : "") + words[i];
        uci_say("bench: a depth from 1 to " + std::to_string(MAX_PLY) + " or none expected, " +
                quote_word(given) + " ignored");
        return;
    }
    // One thread, whatever Threads says: the bench's nodes are the build's
    // signature.
    engine_set_threads(1);
    const BenchTotals totals = run_bench(s.session, s.w, depth, silent_report, uci_say);
    engine_set_threads(s.settings.threads);
    print_bench_summary(totals, uci_say);
    restore_position(s.w, s.position);
}
