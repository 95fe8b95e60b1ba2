// Placeholder until the search lands.
#include "search/think.h"

void think() {}
