# The bench signature: the built verdalo-bench must search exactly the
# number of nodes that README.md states. Included by tests/CMakeLists.txt
# it adds the test; run with cmake -P it is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${README}" signature_line REGEX "^Bench signature: [0-9]+")
  if(NOT signature_line)
    message(FATAL_ERROR "README.md states no line 'Bench signature: N'")
  endif()
  string(REGEX REPLACE "^Bench signature: ([0-9]+).*" "\\1" expected "${signature_line}")
  execute_process(COMMAND "${BENCH}" INPUT_FILE /dev/null OUTPUT_VARIABLE output
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "verdalo-bench failed (${status}):\n${output}")
  endif()
  string(REGEX MATCH "Total nodes: ([0-9]+)" total_line "${output}")
  set(actual "${CMAKE_MATCH_1}")
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "bench signature ${actual}, README states ${expected}")
  endif()
  message(STATUS "bench signature ${actual}")
  return()
endif()

# The signature belongs to the Linux build's tuning values.
if(VERDALO_WIN32)
  return()
endif()
add_test(NAME bench_signature
         COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:verdalo-bench>
                 -DREADME=${CMAKE_SOURCE_DIR}/README.md -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(bench_signature PROPERTIES TIMEOUT 600 LABELS "bench;release-only")
