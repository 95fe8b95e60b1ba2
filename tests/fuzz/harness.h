// What every fuzz target shares: the engine's standard input served from
// the fuzzer's bytes in memory, its standard output caught line by line,
// and the invariants the engine must keep whatever it was fed.
//
// The checks run at three moments: at every line boundary of the input
// (the engine is between commands or polling), at every move the engine
// announces (the position is still the one it moves in), and at the end of
// each input. A broken invariant is printed on standard error and aborts,
// so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "interface/session.h"
#include "search/search.h"

namespace fuzz {

// The longest output line accepted, line end included. XBoard copies an
// engine's line into buffers of 512 bytes (its MSG_SIZ) and cuts what is
// longer; the console has no stricter rule, so the same bound holds there.
inline constexpr size_t MAX_OUTPUT_LINE = 512;

// Most lines of one input that a session target feeds: each may start a
// search, and a few dozen keep every input quick.
inline constexpr int MAX_SESSION_LINES = 32;

// init() makes the engine's worker, catches standard output and makes the
// engine's input check see an empty pipe, so that only the node budget
// ends a search. Call it once, from LLVMFuzzerInitialize.
void init();

// worker() is the engine's worker that every input is played in, one for
// the whole run as the engine has one for its whole session: each input
// starts a new game in it.
Worker& worker();

// session() is the session the inputs are served in, one for the whole
// run as the program has one from start to end.
Session& session();

// begin_input() starts a fresh game and serves text as standard input;
// with check_between_lines the position is checked whenever the engine
// asks for input after a whole line, except while edit mode may be reading.
void begin_input(Worker& w, const std::string& text, bool check_between_lines = true);

// begin_uci_input() starts a fresh game and hands text to the UCI loop,
// which reads the standard input's descriptor itself: a pipe holding the
// whole text, its write end closed, takes the descriptor's place. The
// output is then checked as UCI lines: each starts with one of the
// protocol's words, each variation and each "bestmove" (and its ponder
// move) is legal where it is printed, and "0000" comes only where no move
// is legal. The position is checked at every line printed.
void begin_uci_input(Worker& w, const std::string& text);

// end_uci_input() checks what end_input() checks, and that the session
// left the search at the root in a legal position with one "bestmove" for
// every "go" of the input.
void end_uci_input(Worker& w);

// choose_budget() sets the node budget of every search of this input from
// its bytes: mostly a few dozen nodes, now and then several hundred.
void choose_budget(const uint8_t* data, size_t size);

// input_hash() is a hash of the input's bytes, for choices that each
// input makes the same way at every run.
uint32_t input_hash(const uint8_t* data, size_t size);

// end_input() checks the position after the input with every invariant,
// make and unmake of every move and reply included.
void end_input(Worker& w);

// check_sound() checks the position's structure: board, kings, counters,
// key, side, en passant square, capacities. Aborts when one is broken.
void check_sound(Worker& w, const char* when);

// check_moves() makes and unmakes every pseudo-legal move of the position
// (and every reply after the first legal one) and checks that each unmake
// restores the board, the counters and the key exactly. Only at ply 0.
void check_moves(Worker& w);

// fail() reports a broken invariant and aborts.
[[noreturn]] void fail(Worker& w, const char* what, const char* detail = "");

// keep_lines() cuts text after its first max_lines lines.
std::string keep_lines(std::string text, int max_lines);

// without_word() breaks every occurrence of word in text (its last letter
// is changed), for words that would end the process.
std::string without_word(std::string text, const char* word);

// output() is what the engine printed during the current input.
const std::string& output();

}  // namespace fuzz
