#!/usr/bin/env bash
# The test command's stages (tests/stages.sh): each stage's count read from
# ctest's summary (less its skipped tests), from the sum of its "N passed,
# M failed" lines or from its exit status; a failing stage counted as a failure
# whatever it printed, the stages after it still run, and the last line
# and the exit status give the verdict.
set -euo pipefail
stages=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run_suite NAME [ONLY...]: the table of stages below, in a shell of its
# own; prints its output to $work/NAME.out and its status to $work/NAME.rc.
run_suite() {
  local name=$1
  shift
  set +e
  (
    cd "$work"
    stage_logs="$work/logs-$name"
    source "$stages"
    only_stages=("$@")
    with_errexit() { false; echo "ran past a failure"; }
    run_stage ctest_pass echo "100% tests passed, 0 tests failed out of 5"
    run_stage ctest_fail bash -c 'echo "97% tests passed, 1 tests failed out of 30"; exit 8'
    run_stage ctest_skips printf '%s\n' "100% tests passed, 0 tests failed out of 9" \
        "The following tests did not run:" "	 69 - Eval.WindowsRule (Skipped)" \
        "	 86 - Eval.OtherRule (Skipped)"
    run_stage counted bash -c 'echo "1 passed, 9 failed"; echo "web pages: 7 passed, 2 failed"; exit 1'
    run_stage counted_but_failed bash -c 'echo "3 passed, 0 failed"; exit 1'
    run_stage plain_pass true
    run_stage plain_fail false
    run_stage errexit with_errexit
    finish_stages
  ) >"$work/$name.out" 2>&1
  echo $? >"$work/$name.rc"
  set -e
}

run_suite all
expected="ctest_pass 5 passed, 0 failed; ctest_fail 29 passed, 1 failed;"
expected+=" ctest_skips 7 passed, 0 failed, 2 skipped; counted 8 passed, 11 failed;"
expected+=" counted_but_failed 3 passed, 1 failed; plain_pass 1 passed, 0 failed;"
expected+=" plain_fail 0 passed, 1 failed; errexit 0 passed, 1 failed; total 53 passed, 15 failed"
[ "$(tail -n 1 "$work/all.out")" = "$expected" ] ||
  fail "last line: $(tail -n 1 "$work/all.out")"
[ "$(cat "$work/all.rc")" = 1 ] || fail "status $(cat "$work/all.rc") with failed stages"
! grep -q "ran past a failure" "$work/all.out" || fail "a stage ran on past a failing command"
grep -q "^== plain_fail$" "$work/all.out" || fail "no stage header"
[ -s "$work/logs-all/counted.log" ] || fail "no log of a stage"

run_suite some ctest_pass plain_pass
[ "$(tail -n 1 "$work/some.out")" = \
  "ctest_pass 5 passed, 0 failed; plain_pass 1 passed, 0 failed; total 6 passed, 0 failed" ] ||
  fail "stages named: $(tail -n 1 "$work/some.out")"
[ "$(cat "$work/some.rc")" = 0 ] || fail "status $(cat "$work/some.rc") with every stage passed"

run_suite unknown ctest_pass no_such_stage
[ "$(tail -n 1 "$work/unknown.out")" = \
  "ctest_pass 5 passed, 0 failed; no_such_stage 0 passed, 1 failed; total 5 passed, 1 failed" ] ||
  fail "unknown stage: $(tail -n 1 "$work/unknown.out")"
[ "$(cat "$work/unknown.rc")" = 1 ] || fail "status $(cat "$work/unknown.rc") for an unknown stage"
echo "stages: every case as expected"
