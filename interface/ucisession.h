// A UCI session: everything the front end keeps from one command to the
// next, owned by one object that lives as long as the session.
#pragma once

#include <cstdint>

#include "interface/ucicommand.h"
#include "interface/uciinput.h"
#include "interface/ucioptions.h"
#include "interface/uciposition.h"
#include "interface/ucireport.h"
#include "search/report.h"

struct Session;  // interface/session.h
struct Worker;   // search/search.h

struct UciSession {
    UciSession(Session& console_session, Worker& worker) : session(console_session), w(worker) {}
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    Session& session;         // the program's session: its mode flag
    Worker& w;                // the game's worker: its position is the interface's
    UciSettings settings{};   // the options' values
    UciPosition position;     // the position the interface gave last
    UciInput input;           // standard input, line by line
    UciReporter reporter;     // the info lines of the search under way
    GoPlan plan;              // what the search under way waits for
    bool stop_asked = false;  // "stop" (or a line that means it) came
    // The random sequence of the weaker levels' choices when Seed is 0:
    // drawn from the clock once a session, so that games vary.
    uint64_t varied_random = 0;
    // The search's reports, with this session as their owner.
    SearchReport report{};
};
