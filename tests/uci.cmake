# UCI protocol tests: the built engine, put into UCI mode, driven over
# pipes by a table of cases (tests/uci/uci_test.py); the Windows program
# the same way under wine, through the pipe host of tests/windows and on
# plain pipes. And a real UCI client, Debian's polyglot, playing the
# engine under xboard against fairymax.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND OR NOT TARGET ${ENGINE_NAME})
  return()
endif()

set(UCI_DRIVER ${CMAKE_CURRENT_SOURCE_DIR}/uci/uci_test.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${UCI_DRIVER} --list
                OUTPUT_VARIABLE UCI_CASES OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" UCI_CASES "${UCI_CASES}")
foreach(case ${UCI_CASES})
  if(VERDALO_WIN32)
    # An address-space limit would stop wine itself.
    if(case STREQUAL "hash_refused_without_memory")
      continue()
    endif()
    add_test(NAME uci_windows.${case}
             COMMAND ${Python3_EXECUTABLE} ${UCI_DRIVER} --host $<TARGET_FILE:verdalo-host>
                     --bench $<TARGET_FILE:verdalo-bench> $<TARGET_FILE:${ENGINE_NAME}> ${case})
    set_tests_properties(uci_windows.${case} PROPERTIES TIMEOUT 300 LABELS "windows;uci")
    # And under plain wine, on the test's own pipes, as a Linux interface
    # (polyglot, a tournament manager) starts a Windows engine.
    add_test(NAME uci_wine.${case}
             COMMAND ${Python3_EXECUTABLE} ${UCI_DRIVER} --bench $<TARGET_FILE:verdalo-bench>
                     $<TARGET_FILE:${ENGINE_NAME}> ${case})
    set_tests_properties(uci_wine.${case} PROPERTIES TIMEOUT 300 LABELS "windows;uci")
  else()
    add_test(NAME uci_protocol.${case}
             COMMAND ${Python3_EXECUTABLE} ${UCI_DRIVER} --bench $<TARGET_FILE:verdalo-bench>
                     $<TARGET_FILE:${ENGINE_NAME}> ${case})
    set(labels "protocol;uci")
    # The sanitizer's shadow memory does not fit under an address-space
    # limit.
    if(case STREQUAL "hash_refused_without_memory")
      list(APPEND labels release-only)
    endif()
    set_tests_properties(uci_protocol.${case} PROPERTIES TIMEOUT 180 LABELS "${labels}")
  endif()
  # The cases with a hundred threads and more take every core for a
  # moment: run beside them, a timed case of another test would not be
  # answered within its bound.
  if(case MATCHES "^threads_most_")
    if(VERDALO_WIN32)
      set_tests_properties(uci_windows.${case} uci_wine.${case} PROPERTIES RUN_SERIAL TRUE)
    else()
      set_tests_properties(uci_protocol.${case} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endforeach()

# One short game under xboard with the engine in UCI mode behind polyglot,
# once the match tool knows UCI engines. Too slow for the sanitizer build.
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/match.py --help
                OUTPUT_VARIABLE MATCH_HELP ERROR_QUIET)
if(NOT VERDALO_WIN32 AND MATCH_HELP MATCHES "--engine-protocol")
  add_test(NAME uci_polyglot_vs_fairymax
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/match.py
                   --engine $<TARGET_FILE:${ENGINE_NAME}> --engine-protocol uci
                   --opponent fairymax --games 2 --jobs 2 --tc 40/20 --max-moves 60 --strict
                   --out ${CMAKE_CURRENT_BINARY_DIR}/uci_polyglot_vs_fairymax)
  set_tests_properties(uci_polyglot_vs_fairymax PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE
                       LABELS "integration;release-only")
endif()
