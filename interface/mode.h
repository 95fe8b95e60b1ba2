// The front end's mode, which chooses the texts of the search's reports.
#pragma once

struct Session;  // interface/session.h

// set_xboard_mode() sets the session's xboard_mode (interface/session.h)
// and makes the report of that mode's front end (protocol or console texts, and its
// input check) the search's active one. The program starts in the
// build's own mode: the protocol's on Linux, the console's on Windows.
void set_xboard_mode(Session& s, int on);
