// What the session's flags mean to a new game and a set-up (session.h).
#include "interface/session.h"

#include "interface/engine.h"
#include "search/limits.h"
#include "search/search.h"

const Session& session_of_report() { return *static_cast<const Session*>(search_report->owner); }

void start_new_game(Session& s, Worker& w) {
    engine_new_game(w);
    s.test_mode = 0;
}

void limits_after_setup(Session& s, Worker& w, bool accepted) {
    if (accepted) return;
    reset_search_limits(w.limits);
    s.test_mode = 0;
}
