// The commands for developers and tools beside UCI's own: "d", "eval",
// "bench" and "debug on". No UCI command, but what engines commonly offer
// beside them; every line they print is an "info string", which
// interfaces show or pass over, and none changes a search.
#pragma once

#include <string>
#include <vector>

#include "interface/tuning.h"

struct UciSession;  // interface/ucisession.h

// The name the engine gives at the handshake.
inline constexpr const char* UCI_ENGINE_NAME = interface_tuning.uci_name;

// "d": the board, a line a rank, and the FEN of the position.
void show_board(UciSession& s);

// "eval": the figure of the console's EVAL for the side to move.
void show_evaluation(UciSession& s);

// "debug on": the rules and tuning of the build, the tables and threads.
void describe_build(UciSession& s);

// "bench [DEPTH]": the bench of "verdalo bench", its lines as info
// strings; afterwards the tables are empty and the interface's position
// is set up again.
void run_bench_command(UciSession& s, const std::vector<std::string>& words);
