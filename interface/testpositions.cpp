// Placeholder until the test positions land.
#include "interface/testpositions.h"

void run_tests() {}
