# Runs one black-box case: PROGRAM reads CASE.in on its standard input; its
# standard output must equal CASE.out exactly, its standard error must be
# empty, and it must end with exit status 0 (the engine's status for every
# normal ending). WORK receives NAME.actual for a look after a failure.
cmake_minimum_required(VERSION 3.16)
get_filename_component(name ${CASE} NAME)
file(MAKE_DIRECTORY ${WORK})
set(actual ${WORK}/${name}.actual)
set(timeout 60)
if(EXISTS ${CASE}.timeout)
  file(READ ${CASE}.timeout timeout)
  string(STRIP "${timeout}" timeout)
endif()

execute_process(COMMAND ${PROGRAM}
  INPUT_FILE ${CASE}.in
  OUTPUT_FILE ${actual}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT ${timeout})

set(failed FALSE)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CASE}.out ${actual}
  RESULT_VARIABLE different)
if(different)
  set(failed TRUE)
  message("standard output differs from ${name}.out (- expected, + actual):")
  execute_process(COMMAND diff -u ${CASE}.out ${actual})
endif()
if(NOT "${status}" STREQUAL "0")
  set(failed TRUE)
  message("exit status: ${status} (expected 0)")
endif()
if(NOT "${errors}" STREQUAL "")
  set(failed TRUE)
  message("standard error:\n${errors}")
endif()
if(failed)
  message(FATAL_ERROR "black-box case ${name} failed")
endif()
