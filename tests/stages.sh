# The stages of the test command (sourced by tests/run.sh). Each stage runs
# whatever its line names; a stage that fails does not stop the next, and
# finish_stages prints one line with every stage's count and the total, in
# the form CI reads ("N passed, M failed"), and fails when any stage did.
#
#   run_stage NAME COMMAND...  runs COMMAND (errexit on) as stage NAME, its
#       output shown and kept in $stage_logs/NAME.log. Its count is ctest's
#       summary if it ran ctest (its skipped tests counted apart), else the
#       sum of the "N passed, M failed" lines it printed (one a program it
#       ran), else one check. A stage that fails counts one failure at
#       least, whatever it printed.
#   finish_stages  prints "NAME N passed, M failed; ...; total N passed,
#       M failed" and returns 1 if anything failed.
# only_stages, when set to names, leaves the other stages out (a name that
# no stage has is a failure).
stage_logs=${stage_logs:-build/logs}
stage_names=()
stage_summary=()
stage_passed=0
stage_failed=0
only_stages=()

run_stage() {
  local name=$1 log status passed failed skipped=0 line wanted
  shift
  stage_names+=("$name")
  if [ ${#only_stages[@]} -gt 0 ]; then
    wanted=no
    for line in "${only_stages[@]}"; do [ "$line" = "$name" ] && wanted=yes; done
    [ "$wanted" = yes ] || return 0
  fi
  mkdir -p "$stage_logs"
  log="$stage_logs/$name.log"
  echo "== $name"
  set +e
  ( set -e; "$@" ) 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  if line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1) &&
     [ -n "$line" ]; then
    failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
    # ctest counts a skipped test among those that passed; here it is
    # neither, and the stage says how many it skipped.
    skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .* \((Skipped|Disabled)\)$' "$log" || true)
    passed=$(( $(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/') - failed - skipped ))
  elif grep -qE '(^|[^0-9])[0-9]+ passed, [0-9]+ failed' "$log"; then
    passed=0 failed=0
    while read -r line; do
      passed=$((passed + $(echo "$line" | sed -E 's/^[^0-9]*([0-9]+) passed, ([0-9]+) failed$/\1/')))
      failed=$((failed + $(echo "$line" | sed -E 's/^[^0-9]*([0-9]+) passed, ([0-9]+) failed$/\2/')))
    done < <(grep -oE '(^|[^0-9])[0-9]+ passed, [0-9]+ failed' "$log")
  elif [ "$status" -eq 0 ]; then
    passed=1 failed=0
  else
    passed=0 failed=1
  fi
  if [ "$status" -ne 0 ]; then
    [ "$failed" -gt 0 ] || failed=1
    echo "-- $name failed (exit status $status); its output is in $log"
  fi
  if [ "$skipped" -gt 0 ]; then
    stage_summary+=("$name $passed passed, $failed failed, $skipped skipped")
  else
    stage_summary+=("$name $passed passed, $failed failed")
  fi
  stage_passed=$((stage_passed + passed))
  stage_failed=$((stage_failed + failed))
}

finish_stages() {
  local line="" entry known name
  for entry in "${only_stages[@]}"; do
    known=no
    for name in "${stage_names[@]}"; do [ "$name" = "$entry" ] && known=yes; done
    if [ "$known" = no ]; then
      echo "no stage is called $entry (stages: ${stage_names[*]})"
      stage_summary+=("$entry 0 passed, 1 failed")
      stage_failed=$((stage_failed + 1))
    fi
  done
  for entry in "${stage_summary[@]}"; do line+="$entry; "; done
  echo "${line}total $stage_passed passed, $stage_failed failed"
  [ "$stage_failed" -eq 0 ]
}
