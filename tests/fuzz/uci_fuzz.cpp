// Fuzz target: arbitrary bytes as a UCI interface's side of a session:
// the handshake, options, "position" with a FEN or the start position and
// moves, every form of "go" with "stop" and "ponderhit" among the lines
// that follow, and anything else. The whole input waits in the pipe
// before the loop starts, so the lines that follow a "go" reach the
// search's own input checks. Every search ends within its node budget;
// one that waits for "stop" ends at the end of the input at the latest.
// The invariants are those of the protocol target, read from UCI lines.
#include <cctype>
#include <cstdint>
#include <string>

#include "harness.h"
#include "interface/uci.h"
#include "search/search.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::init();
    return 0;
}

// Keeps the tables small: in every line that names the hash tables, each
// run of digits keeps its first digit only, and one above 2 becomes 2 (at
// most 2 MB), since tables of gigabytes, or even of megabytes, to be had
// and cleared for every input would slow the fuzzer without reaching
// anything that small ones do not.
static std::string with_small_tables(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("hash") != std::string::npos) {
            std::string kept;
            for (size_t i = 0; i < line.size(); i++) {
                const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
                if (!digit) kept += line[i];
                else if (i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1])))
                    kept += line[i] > '2' ? '2' : line[i];
            }
            line = kept;
        }
        out += line;
        at = end;
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Worker& w = fuzz::worker();
    std::string text(reinterpret_cast<const char*>(data), size);
    // "quit" ends the process, which is sound but ends the fuzzing too.
    text = fuzz::without_word(text, "quit");
    fuzz::begin_uci_input(w, with_small_tables(fuzz::keep_lines(text, fuzz::MAX_SESSION_LINES)));
    fuzz::choose_budget(data, size);
    uci_serve_until_end(fuzz::session(), w);
    fuzz::end_uci_input(w);
    return 0;
}
