# The developer programs refuse what they cannot use: each bad command
# line must end with status 2, a message on standard error and nothing
# counted on standard output. Run with cmake -P it is the check of one
# command line (PROGRAM, and ARGS with its arguments separated by commas);
# included by tests/CMakeLists.txt
# it adds the table of cases.
if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "," ";" arguments "${ARGS}")
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR errors STREQUAL "" OR NOT output STREQUAL "")
    message(FATAL_ERROR "'${ARGS}': status ${status}, expected 2 with a message\n"
                        "--- stdout:\n${output}\n--- stderr:\n${errors}")
  endif()
  return()
endif()

if(NOT TARGET verdalo-perft)
  return()
endif()
set(emulator "")
if(VERDALO_WIN32)
  set(emulator wine)
endif()
# name: arguments, separated by commas
set(perft_cases
  "no_depth:"
  "depth_not_a_number:x"
  "depth_with_letters:3x"
  "depth_zero:0"
  "depth_too_deep:21"
  "fen_not_a_fen:3,notafen"
  "fen_without_kings:2,8/8/8/8/8/8/8/8 w - -"
  "fen_side_not_to_move_in_check:2,4k3/8/8/8/8/8/4R3/4K3 w - -")
# add_argument_cases(PROGRAM PREFIX CASE...): one test a bad command line.
set(TOOL_ARGUMENTS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
function(add_argument_cases program prefix)
  foreach(entry ${ARGN})
    string(FIND "${entry}" ":" colon)
    string(SUBSTRING "${entry}" 0 ${colon} name)
    math(EXPR first "${colon} + 1")
    string(SUBSTRING "${entry}" ${first} -1 args)
    add_test(NAME tool_arguments.${prefix}_${name}
             COMMAND ${CMAKE_COMMAND} -DEMULATOR=${emulator} -DPROGRAM=$<TARGET_FILE:${program}>
                     "-DARGS=${args}" -P ${TOOL_ARGUMENTS_SCRIPT})
    set_tests_properties(tool_arguments.${prefix}_${name} PROPERTIES LABELS tools)
  endforeach()
endfunction()

add_argument_cases(verdalo-perft perft ${perft_cases})

# verdalo-bench [DEPTH [THREADS]]
set(bench_cases
  "depth_not_a_number:x"
  "depth_zero:0"
  "depth_too_deep:65"
  "threads_zero:3,0"
  "threads_too_many:3,257"
  "threads_not_a_number:3,two"
  "one_word_too_many:3,1,1")
add_argument_cases(verdalo-bench bench ${bench_cases})
