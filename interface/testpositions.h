// The built-in test positions of the console command "TEST".
#pragma once

struct Session;  // interface/session.h
struct Worker;   // search/search.h

struct TestPosition {
    const char* title;  // printed before the search; names the expected move
    const char* fen;
};

// The list that run_tests() plays through, in order.
extern const TestPosition* const test_positions;
extern const int test_position_count;

// The budget of one test position, in milliseconds.
extern const int TEST_TIME_MS;

// run_tests() sets up every test position in turn and lets the engine
// think and play in each, with the usual output of the search.
void run_tests(Session& s, Worker& w);
