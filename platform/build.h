// The one build-time choice of the tree: VERDALO_WINDOWS is set to 1 by the
// CMake option VERDALO_WIN32 and selects the Windows platform services and
// every Windows tuning value; the Linux build is the default.
#pragma once

#ifndef VERDALO_WINDOWS
#define VERDALO_WINDOWS 0
#endif

inline constexpr bool windows_build = VERDALO_WINDOWS != 0;
