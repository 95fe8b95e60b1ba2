// The protocol's set-up from a FEN: a position the engine cannot play
// gives way to the initial one, with the interface told.
#pragma once

struct Worker;  // search/search.h

// load_fen() sets up the position of a FEN text; the text may go on after
// the fields (the rest of a protocol line). A position the engine cannot
// play is refused with "tellusererror Illegal position" and the initial
// position is set up instead; then it returns false. The search limits are
// the caller's to reset. A full-move number gives the plies played before
// the position (plies_before_record).
bool load_fen(Worker& w, const char* text);
