# Standard input of every kind (tests/input/input_test.py): the same
# scripts with the engine's input on a pipe and from a file, and the
# Windows program's also through the pipe host. On a pipe the Windows
# program runs under plain wine, as a Linux interface starts it.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND OR NOT TARGET ${ENGINE_NAME})
  return()
endif()

set(INPUT_DRIVER ${CMAKE_CURRENT_SOURCE_DIR}/input/input_test.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${INPUT_DRIVER} --list
                OUTPUT_VARIABLE INPUT_CASES OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" INPUT_CASES "${INPUT_CASES}")
if(VERDALO_WIN32)
  set(INPUT_WAYS pipe host file)
  set(INPUT_HOST $<TARGET_FILE:verdalo-host>)
  set(INPUT_LABELS "windows;input")
else()
  set(INPUT_WAYS pipe file)
  set(INPUT_HOST "")
  set(INPUT_LABELS "protocol;input")
endif()
foreach(case ${INPUT_CASES})
  foreach(way ${INPUT_WAYS})
    add_test(NAME input_${way}.${case}
             COMMAND ${Python3_EXECUTABLE} ${INPUT_DRIVER} $<TARGET_FILE:${ENGINE_NAME}> ${way}
                     ${case} ${INPUT_HOST})
    set_tests_properties(input_${way}.${case} PROPERTIES TIMEOUT 300 LABELS "${INPUT_LABELS}")
  endforeach()
endforeach()
