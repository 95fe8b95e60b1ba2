// Placeholder until move entry lands.
#include "interface/moveentry.h"

int enter_move(char*, bool) { return 0; }
