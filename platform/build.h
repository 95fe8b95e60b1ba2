// The one build-time choice of the tree: VERDALO_WINDOWS is set to 1 by the
// CMake option VERDALO_WIN32 and selects the Windows platform services and
// every Windows tuning value; the Linux build is the default.
#pragma once

#include <type_traits>

#ifndef VERDALO_WINDOWS
#define VERDALO_WINDOWS 0
#endif

inline constexpr bool windows_build = VERDALO_WINDOWS != 0;

// The two builds' rules as types. Where the builds differ in a value, the
// tables (position/tuning.h, eval/weights.h, search/tuning.h,
// interface/tuning.h) hold both columns; where they take other steps, the
// file of those steps has a class template on these two with each build's
// steps written once, and its callers ask for BuildRules' steps. Both rule
// sets compile in every build; only the build's is used.
struct LinuxRules {};
struct WindowsRules {};
using BuildRules = std::conditional_t<windows_build, WindowsRules, LinuxRules>;

// build_choice() is the build's one of the two builds' values or tables.
template <class T>
constexpr const T& build_choice(const T& on_linux, const T& on_windows) {
    return windows_build ? on_windows : on_linux;
}
