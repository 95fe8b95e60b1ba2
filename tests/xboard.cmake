# Protocol tests: the built engine driven over pipes by a script of
# interface lines, its whole answer compared (tests/xboard/protocol_test.py);
# and a real interface, Debian's xboard under a virtual display, playing
# two short games against fairymax.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET ${ENGINE_NAME} AND NOT VERDALO_WIN32)
  set(XBOARD_DRIVER ${CMAKE_CURRENT_SOURCE_DIR}/xboard/protocol_test.py)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${XBOARD_DRIVER} --list
                  OUTPUT_VARIABLE XBOARD_CASES OUTPUT_STRIP_TRAILING_WHITESPACE)
  foreach(case ${XBOARD_CASES})
    add_test(NAME xboard_protocol.${case}
             COMMAND ${Python3_EXECUTABLE} ${XBOARD_DRIVER} $<TARGET_FILE:${ENGINE_NAME}> ${case})
    set_tests_properties(xboard_protocol.${case} PROPERTIES TIMEOUT 120 LABELS protocol)
  endforeach()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)

# Two short games under the real interface, side by side: both must end by
# mate, resignation, a draw rule or adjudication, with no illegal move, time
# forfeit, crash or disconnect. Too slow for the sanitizer build.
if(Python3_Interpreter_FOUND AND TARGET ${ENGINE_NAME} AND NOT VERDALO_WIN32)
  add_test(NAME xboard_vs_fairymax
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/match.py
                   --engine $<TARGET_FILE:${ENGINE_NAME}> --opponent fairymax --games 2
                   --jobs 2 --tc 40/20 --max-moves 60 --strict
                   --out ${CMAKE_CURRENT_BINARY_DIR}/xboard_vs_fairymax)
  # Alone, so that its engines take no time from the tests that measure time.
  set_tests_properties(xboard_vs_fairymax PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE
                       LABELS "integration;release-only")
endif()

# The same games are immune to the account's xboard settings and leave
# them alone: a broken ~/.xboardrc, seen only inside a private mount
# namespace, must neither stop a game nor be rewritten.
if(Python3_Interpreter_FOUND AND TARGET ${ENGINE_NAME} AND NOT VERDALO_WIN32)
  add_test(NAME xboard_settings_isolation
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/xboard/settings_isolation_test.py
                   $<TARGET_FILE:${ENGINE_NAME}>)
  set_tests_properties(xboard_settings_isolation PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
                       SKIP_RETURN_CODE 77 LABELS "integration;release-only")
endif()

# Games through polyglot, the UCI adapter: against Stockfish, and our
# engine in UCI mode against fairymax once it speaks UCI.
if(Python3_Interpreter_FOUND AND TARGET ${ENGINE_NAME} AND NOT VERDALO_WIN32)
  add_test(NAME xboard_polyglot_games
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/xboard/uci_game_test.py
                   $<TARGET_FILE:${ENGINE_NAME}>)
  set_tests_properties(xboard_polyglot_games PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
                       SKIP_RETURN_CODE 77 LABELS "integration;release-only")
endif()
