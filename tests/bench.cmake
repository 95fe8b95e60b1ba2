# The bench signature: the built verdalo-bench must search exactly the
# number of nodes that README.md states for its build ("Bench signature"
# for Linux, "Windows bench signature" for Windows, where the bench runs
# under the cross build's emulator). Included by tests/CMakeLists.txt it
# adds the test; run with cmake -P it is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${README}" signature_line REGEX "^${SIGNATURE}: [0-9]+")
  if(NOT signature_line)
    message(FATAL_ERROR "README.md states no line '${SIGNATURE}: N'")
  endif()
  string(REGEX REPLACE "^${SIGNATURE}: ([0-9]+).*" "\\1" expected "${signature_line}")
  execute_process(COMMAND ${EMULATOR} "${BENCH}" INPUT_FILE /dev/null OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "verdalo-bench failed (${status}):\n${output}\n${errors}")
  endif()
  string(REGEX MATCH "Total nodes: ([0-9]+)" total_line "${output}")
  set(actual "${CMAKE_MATCH_1}")
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "bench signature ${actual}, README states ${expected}")
  endif()
  message(STATUS "bench signature ${actual}")
  return()
endif()

# Each build has its own tuning values and search rules, hence its own
# signature.
# The sanitizer build, too slow for the bench, leaves out release-only
# tests; the Windows bench takes some twenty seconds under wine.
if(VERDALO_WIN32)
  set(signature_name "Windows bench signature")
  set(signature_labels "bench;windows")
else()
  set(signature_name "Bench signature")
  set(signature_labels "bench;release-only")
endif()
add_test(NAME bench_signature
         COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:verdalo-bench>
                 "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" "-DSIGNATURE=${signature_name}"
                 -DREADME=${CMAKE_SOURCE_DIR}/README.md -P ${CMAKE_CURRENT_LIST_FILE})
# Alone: it keeps a core busy for a quarter of a minute, and other tests
# measure time.
set_tests_properties(bench_signature PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS "${signature_labels}")
# The Linux tests check the Windows rules' signature too, natively.
if(TARGET verdalo-bench-windows-rules)
  add_test(NAME bench_signature_windows_rules
           COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:verdalo-bench-windows-rules>
                   "-DSIGNATURE=Windows bench signature"
                   -DREADME=${CMAKE_SOURCE_DIR}/README.md -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(bench_signature_windows_rules PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE
                       LABELS "bench;release-only;windows-rules")
endif()
