// The session of the tests: one for the whole test program, as the
// program has one from start to end, so that the flags a test sets stay
// set for the next one as they do between commands.
#pragma once

#include "interface/session.h"

Session& test_session();
