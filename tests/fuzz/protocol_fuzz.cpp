// Fuzz target: arbitrary bytes as the interface's input to the protocol
// loop and to the UCI loop, as FEN text to the set-up reader, and as
// edit-mode words. Every
// set-up the readers accept is then searched briefly, so that a position
// they let through but the engine cannot play shows up here too.
//
// The first byte chooses the reader; the rest is its input. Standard input
// is a regular file, which always reads as ready, so every search stops at
// its first input poll whatever budget the input set.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interface/edit.h"
#include "interface/session.h"
#include "interface/setup.h"
#include "interface/uci.h"
#include "interface/xboard.h"
#include "position/position.h"
#include "search/limits.h"
#include "search/think.h"

static char input_path[] = "/tmp/verdalo-fuzz-XXXXXX";

// Each line may start a search; a few dozen keep every input quick.
static constexpr int MAX_LINES = 48;

// The engine's position must stay sound whatever it was fed: both kings
// where the state says, and the key as a fresh computation gives it.
static void check_position() {
    if (board[white_king_sq] != KING || board[black_king_sq] != -KING) std::abort();
    const uint32_t lo = key_lo, hi = key_hi;
    compute_key();
    if (lo != key_lo || hi != key_hi) std::abort();
    if (game_ply < 0 || game_ply > MAX_GAME_PLIES) std::abort();
}

static void feed_stdin(const std::string& text) {
    FILE* f = std::fopen(input_path, "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    if (!std::freopen(input_path, "rb", stdin)) std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int fd = mkstemp(input_path);
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { unlink(input_path); });
    // The engine's answers are not looked at; only its soundness is.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    start_new_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 4;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    start_new_game();
    set_xboard_mode(1);
    two_player = 0;
    pondering = 0;
    // A tiny search: three plies, 50 ms (a "new" or "sd" in the input may
    // give more, and the first input poll still ends it).
    time_per_move = 50;
    depth_limit = 3;

    switch (reader) {
    case 0: {
        // "quit" ends the process through the exit path, which is sound
        // but ends the fuzzing too: the word is kept out of the input.
        for (size_t at; (at = text.find("quit")) != std::string::npos;) text[at + 3] = 'T';
        size_t kept = 0;
        for (int lines = 0; lines < MAX_LINES && kept != std::string::npos; lines++) {
            kept = text.find('\n', kept);
            if (kept != std::string::npos) kept++;
        }
        if (kept != std::string::npos) text.resize(kept);
        feed_stdin(text);
        xboard_loop();
        check_position();
        break;
    }
    case 1:
        feed_stdin("");
        load_fen(text.c_str());
        check_position();
        depth_limit = 3;
        think();
        break;
    case 3: {
        // "quit" ends the process, and a large "Hash" would take the
        // machine's memory: both words are kept out of the input.
        for (size_t at; (at = text.find("quit")) != std::string::npos;) text[at + 3] = 'T';
        for (size_t i = 0; i + 4 <= text.size(); i++)
            if ((text[i] | 0x20) == 'h' && (text[i + 1] | 0x20) == 'a' &&
                (text[i + 2] | 0x20) == 's' && (text[i + 3] | 0x20) == 'h')
                text[i + 1] = 'e';
        size_t kept = 0;
        for (int lines = 0; lines < MAX_LINES && kept != std::string::npos; lines++) {
            kept = text.find('\n', kept);
            if (kept != std::string::npos) kept++;
        }
        if (kept != std::string::npos) text.resize(kept);
        feed_stdin(text);
        uci_serve_until_end();
        check_position();
        // Back to the protocol's report for the other readers.
        set_xboard_mode(1);
        break;
    }
    default:
        feed_stdin(text);
        edit_position();
        check_position();
        feed_stdin("");
        depth_limit = 3;
        think();
        break;
    }
    check_position();
    return 0;
}
