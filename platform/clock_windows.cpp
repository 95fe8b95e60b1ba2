// Windows clock: milliseconds since the system started.
#include <windows.h>

#include "platform/platform.h"

int32_t now_ms() { return static_cast<int32_t>(GetTickCount()); }
