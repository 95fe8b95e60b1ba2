#!/usr/bin/env bash
# The build that testing frameworks run, on a machine with cmake and a
# compiler alone: "make EXE=PATH" in a fresh build directory, with
# GoogleTest, Google Benchmark and Python hidden from the build, must
# configure (the tests on, as by default), build the release program and
# put it at PATH; that program's bench must end with the figures a worker
# reads, the node count the build's signature (framework_figures.py).
#   make_exe.sh SOURCE_DIR FRAMEWORK_FIGURES_COMMAND...
set -euo pipefail
source_dir=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hidden="-DVERDALO_GTEST_DIR=$work/no-googletest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
hidden+=" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON"
if ! make -C "$source_dir" EXE="$work/verdalo-dev" BUILD="$work/build" JOBS=2 \
     CMAKE_FLAGS="$hidden" >"$work/make.log" 2>&1 </dev/null; then
  cat "$work/make.log"
  echo "FAIL: make EXE=... failed" >&2
  exit 1
fi
grep -q "GoogleTest not found: the unit tests are not built" "$work/make.log" ||
  { cat "$work/make.log"; echo "FAIL: the build did not leave the unit tests out" >&2; exit 1; }
[ -x "$work/verdalo-dev" ] || { echo "FAIL: no program at EXE" >&2; exit 1; }
"$@" "$work/verdalo-dev"
