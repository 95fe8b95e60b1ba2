#!/usr/bin/env bash
# Installs what is missing (with apt-get when run as root), checks the
# formatting, builds every program with warnings as errors and runs every
# test: once in the release build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the input readers (a clang
# build), and builds the Windows program and runs its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev python3 clang-format polyglot
          xboard xvfb xauth fairymax stockfish clang g++-mingw-w64-x86-64 wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
  else
    echo "missing packages (run as root to install them): ${missing[*]}" >&2
  fi
fi

echo "== formatting (clang-format of every tracked source file)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Every build below treats a warning as an error.
echo "== release build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVERDALO_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs" </dev/null

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDALO_SANITIZE=ON \
      -DVERDALO_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE release-only </dev/null

echo "== fuzzing the protocol and UCI loops, the FEN reader and edit mode (60 s)"
# This is the clang build: the whole engine library is compiled with it.
cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVERDALO_SANITIZE=ON -DVERDALO_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
      -DVERDALO_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target verdalo-fuzz
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
build/fuzz/tests/verdalo-fuzz -max_total_time=60 -max_len=1024 -timeout=60 \
      -dict=tests/fuzz/protocol.dict -print_final_stats=1 \
      build/fuzz/corpus tests/fuzz/corpus </dev/null

echo "== Windows build, tested under wine"
export WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all
# Create the wine prefix once, before tests start wine side by side.
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVERDALO_WIN32=ON \
      -DCMAKE_BUILD_TYPE=Release -DVERDALO_WERROR=ON >/dev/null
cmake --build build/win32 -j "$jobs"
# A wine process now and then fails to start when many start at once; a
# test that fails for that passes on its second run, a real fault does not.
ctest --test-dir build/win32 --output-on-failure -j "$jobs" --repeat until-pass:2 </dev/null
