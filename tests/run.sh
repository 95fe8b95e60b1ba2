#!/usr/bin/env bash
# Installs what is missing (with apt-get when run as root), checks the
# formatting, builds every program with warnings as errors and runs every
# test: once in the release build, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the input readers (a clang
# build), builds the Windows program and runs its tests under wine, and
# builds the engine as WebAssembly with its page and tests them under node
# and in headless chromium.
# A stage that fails does not stop the others; the last line gives each
# stage's count and the total ("N passed, M failed"), and the exit status
# is 0 only when every stage passed. "bash tests/run.sh release" runs the
# release stage alone (any stages named, after the packages).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake make g++ googletest libgtest-dev libbenchmark-dev python3 clang-format polyglot
          xboard xvfb xauth fairymax stockfish clang g++-mingw-w64-x86-64 wine wine64
          emscripten chromium nodejs)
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

# The stages' runner and the summary line: tests/stages.sh.
source tests/stages.sh
only_stages=("$@")

# Each stage's steps. Every build treats a warning as an error.
check_formatting() {  # clang-format of every tracked source file
  local files bad
  files=$(git ls-files '*.cpp' '*.h')
  bad=$(echo "$files" | xargs clang-format --dry-run --Werror 2>&1 |
        grep -oE '^[^ :]+\.(cpp|h):[0-9]+' | sed 's/:[0-9]*$//' | sort -u | wc -l) || true
  echo "formatting: $(( $(echo "$files" | wc -l) - bad )) passed, $bad failed"
  [ "$bad" -eq 0 ]
}

release_tests() {
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVERDALO_WERROR=ON \
        -DVERDALO_UNIT_TESTS=ON >/dev/null
  cmake --build build/release -j "$jobs"
  ctest --test-dir build/release --output-on-failure -j "$jobs" </dev/null
}

# AddressSanitizer and UndefinedBehaviorSanitizer.
sanitizer_tests() {
  cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDALO_SANITIZE=ON \
        -DVERDALO_WERROR=ON -DVERDALO_UNIT_TESTS=ON >/dev/null
  cmake --build build/sanitize -j "$jobs"
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -LE release-only </dev/null
}

# ThreadSanitizer: UCI searches on several threads.
thread_sanitizer_tests() {
  cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDALO_TSAN=ON \
        -DVERDALO_WERROR=ON >/dev/null
  cmake --build build/tsan -j "$jobs" --target verdalo verdalo-bench
  # The cases of 128 and 256 threads ask for answers within seconds, which
  # the sanitizer's slowness on a small machine does not leave, and would
  # take the cores from the timed cases beside them.
  ctest --test-dir build/tsan --output-on-failure -j 2 -R '^uci_protocol\.threads_' \
        -E 'threads_most_' </dev/null
}

# Every input reader, both builds' rules (75 s). Each target starts from
# its stored corpus; what it adds stays in the build. tools/fuzz_campaign.py
# runs the long campaigns. These are clang builds: the whole engine library
# is compiled with it.
fuzz_run() {  # build dir, target, seconds
  mkdir -p "$1/corpus/$2"
  local status=0
  "$1/tests/fuzz-$2" -max_total_time="$3" -max_len=2048 -timeout=20 \
      -dict="tests/fuzz/$2.dict" -print_final_stats=1 -artifact_prefix="$1/" \
      "$1/corpus/$2" "tests/fuzz/corpus/$2" </dev/null >"$1/fuzz-$2.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then tail -n 60 "$1/fuzz-$2.log"; return "$status"; fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$1/fuzz-$2.log"
}
fuzzing() {
  cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVERDALO_SANITIZE=ON -DVERDALO_FUZZ=ON -DVERDALO_WERROR=ON >/dev/null
  cmake --build build/fuzz -j "$jobs" --target verdalo-fuzz-all
  cmake -S . -B build/fuzz-win -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVERDALO_SANITIZE=ON -DVERDALO_FUZZ=ON -DVERDALO_WIN32=ON \
        -DVERDALO_WERROR=ON >/dev/null
  cmake --build build/fuzz-win -j "$jobs" --target verdalo-fuzz-all
  local passed=0 failed=0 t
  for t in fen edit console xboard uci; do
    echo "-- $t, Linux rules"
    if fuzz_run build/fuzz "$t" 10; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    echo "-- $t, Windows rules"
    if fuzz_run build/fuzz-win "$t" 5; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  done
  echo "fuzz targets: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# The Windows program, tested under wine.
windows_tests() {
  export WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all
  # Create the wine prefix once, before tests start wine side by side.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVERDALO_WIN32=ON \
        -DCMAKE_BUILD_TYPE=Release -DVERDALO_WERROR=ON -DVERDALO_UNIT_TESTS=ON >/dev/null
  cmake --build build/win32 -j "$jobs"
  # A wine process now and then fails to start when many start at once; a
  # test that fails for that passes on its second run, a real fault does not.
  ctest --test-dir build/win32 --output-on-failure -j "$jobs" --repeat until-pass:2 </dev/null
}

# WebAssembly: the engine under node, the page in headless chromium.
# web/build.sh installs the page's npm packages (npm ci) and builds both
# WebAssembly programs into build/web.
web_tests() {
  bash web/build.sh
  python3 tests/web/engine_test.py --jobs "$jobs" </dev/null
  # node's test runner counts in TAP ("# pass N", "# fail N").
  local tap status=0
  tap=$(node --test tests/web/game_test.mjs </dev/null 2>&1) || status=$?
  echo "$tap"
  echo "game_test.mjs: $(echo "$tap" | sed -n 's/^# pass //p') passed," \
       "$(echo "$tap" | sed -n 's/^# fail //p') failed"
  [ "$status" -eq 0 ]
  # The screenshot of a game in progress stays in build/web-test/game.png.
  node tests/web/page_test.mjs --out build/web-test </dev/null
}

# The stages, in order: one line each (bash tests/run.sh NAME... runs only
# those named).
run_stage format check_formatting
run_stage release release_tests
run_stage sanitize sanitizer_tests
run_stage tsan thread_sanitizer_tests
run_stage fuzz fuzzing
run_stage windows windows_tests
run_stage web web_tests

finish_stages
