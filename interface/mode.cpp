// The mode and its report.
#include "interface/mode.h"

#include "interface/output.h"
#include "interface/session.h"
#include "search/report.h"

void set_xboard_mode(int on) {
    xboard_mode = on;
    set_search_report(on ? xboard_report : console_report);
}
