// Placeholder until the protocol loop lands.
#include "interface/xboard.h"

void xboard_loop() {}
