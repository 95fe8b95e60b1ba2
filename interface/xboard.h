// The XBoard protocol loop; it returns at the end of its input.
#pragma once

void xboard_loop();
