// The mode and its report.
#include "interface/mode.h"

#include "interface/output.h"
#include "interface/session.h"
#include "search/report.h"

// Switches the session's mode and the search's report together; the console's is a per-session
// copy whose owner leads its hooks back.
void set_xboard_mode(Session& s, int on) {
    s.xboard_mode = on;
    if (on) {
        set_search_report(xboard_report);
        return;
    }
    s.console_report = console_report;
    s.console_report.owner = &s;
    set_search_report(s.console_report);
}
