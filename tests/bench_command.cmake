# The program's own bench ("verdalo bench"), read as testing frameworks read
# it (tests/bench/framework_figures.py): its node total is the build's
# signature from README.md, "bench DEPTH" searches what verdalo-bench
# searches, and bad arguments are refused. The Windows program runs under
# the cross build's emulator.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND OR NOT TARGET ${ENGINE_NAME})
  return()
endif()
set(FIGURES ${CMAKE_CURRENT_SOURCE_DIR}/bench/framework_figures.py)
if(VERDALO_WIN32)
  set(signature_name "Windows bench signature")
  set(signature_labels "bench;windows")
  set(argument_labels "windows")
else()
  set(signature_name "Bench signature")
  set(signature_labels "bench;release-only")
  set(argument_labels "protocol")
endif()
add_test(NAME bench_command_signature
         COMMAND ${Python3_EXECUTABLE} ${FIGURES} "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 --readme ${CMAKE_SOURCE_DIR}/README.md "--signature=${signature_name}"
                 $<TARGET_FILE:${ENGINE_NAME}>)
# Alone, as the bench signature: a core busy for a quarter of a minute.
set_tests_properties(bench_command_signature PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE
                     LABELS "${signature_labels}")
add_test(NAME bench_command_arguments
         COMMAND ${Python3_EXECUTABLE} ${FIGURES} "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 --bench $<TARGET_FILE:verdalo-bench> --arguments $<TARGET_FILE:${ENGINE_NAME}>)
set_tests_properties(bench_command_arguments PROPERTIES TIMEOUT 600 LABELS "${argument_labels}")
