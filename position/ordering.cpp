// The empty ordering tables of a position that no search has given its own.
#include "position/ordering.h"

const Ordering no_ordering{};
