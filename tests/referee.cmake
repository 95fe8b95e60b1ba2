# The referee (tools/referee.py) keeps the clocks and the rules itself. Its
# move generator must count what the engine's perft counts; and a few short
# games against fairymax at the controls that testers use (sudden death
# with an increment, moves in a control with its refill, a fixed time a
# move, a fixed depth from set-up positions; pondering in half of them)
# must end with no time forfeit, illegal move, false claim or crash.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND TARGET ${ENGINE_NAME} AND NOT VERDALO_WIN32)
  set(REFEREE ${CMAKE_SOURCE_DIR}/tools/referee.py)
  if(TARGET verdalo-perft)
    add_test(NAME referee_perft_check
             COMMAND ${Python3_EXECUTABLE} ${REFEREE} --perft-check $<TARGET_FILE:verdalo-perft>)
    set_tests_properties(referee_perft_check PROPERTIES TIMEOUT 120 LABELS tools)
  endif()
  # The game ends, moves, clocks, controls and debug-log figures of the tools.
  add_test(NAME referee_tools_cases
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/referee/tools_test.py)
  set_tests_properties(referee_tools_cases PROPERTIES TIMEOUT 60 LABELS tools)
  # The referee's own faults test: an engine that plays an illegal move,
  # never moves, crashes or makes a false claim loses for that cause.
  add_test(NAME referee_faults
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/referee/referee_faults_test.py)
  set_tests_properties(referee_faults PROPERTIES TIMEOUT 300 LABELS tools)
  add_test(NAME referee_games
           COMMAND ${Python3_EXECUTABLE} ${REFEREE} --engine $<TARGET_FILE:${ENGINE_NAME}>
                   --opponent fairymax --tc 10+0.1 --tc 10/5 --tc st0.3 --tc sd4
                   --games 2 --jobs 4 --ponder 2 --max-moves 16 --strict)
  # Alone, so that its clocks are not squeezed by the other tests.
  set_tests_properties(referee_games PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
                       LABELS "integration;release-only")
  # The UCI self-match: a control of N moves and one with an increment,
  # side A on two threads; no game may end by a fault. A control it
  # cannot play is refused.
  foreach(tc 4/2 2+0.05)
    string(REPLACE "/" "_" tc_name "${tc}")
    string(REPLACE "+" "_" tc_name "${tc_name}")
    add_test(NAME uci_match_games_${tc_name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/uci_match.py
                     --engine $<TARGET_FILE:${ENGINE_NAME}> --a-option Threads=2 --games 2
                     --jobs 2 --tc ${tc} --max-plies 24)
    set_tests_properties(uci_match_games_${tc_name} PROPERTIES TIMEOUT 120
                         LABELS "tools;release-only"
                         PASS_REGULAR_EXPRESSION ": 2 games, W/D/L"
                         FAIL_REGULAR_EXPRESSION "forfeit|illegal|no move|Traceback")
  endforeach()
  add_test(NAME uci_match_refuses_a_fixed_time
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/uci_match.py --tc st1)
  set_tests_properties(uci_match_refuses_a_fixed_time PROPERTIES WILL_FAIL TRUE LABELS tools)
  # A short soak, so that the soak tool itself keeps working.
  add_test(NAME soak_short
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/soak.py
                   --engine $<TARGET_FILE:${ENGINE_NAME}> --games 4 --tc st1 --jobs 4 --load 0
                   --max-moves 12)
  set_tests_properties(soak_short PROPERTIES TIMEOUT 180 LABELS "tools;release-only"
                       PASS_REGULAR_EXPRESSION "4 games in")
endif()
