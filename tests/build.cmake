# The root Makefile (tests/build/make_exe.sh): "make EXE=PATH" in a fresh
# build directory, on what a fresh machine has (cmake and a compiler), and
# the bench of the program it puts at PATH. A build and a bench: alone, in
# the release build only.
find_package(Python3 COMPONENTS Interpreter)
find_program(MAKE_PROGRAM NAMES make gmake)
if(Python3_Interpreter_FOUND AND MAKE_PROGRAM AND NOT VERDALO_WIN32 AND NOT VERDALO_FUZZ)
  add_test(NAME build.make_exe_bench
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/build/make_exe.sh ${CMAKE_SOURCE_DIR}
                   ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/bench/framework_figures.py
                   --readme ${CMAKE_SOURCE_DIR}/README.md "--signature=Bench signature")
  set_tests_properties(build.make_exe_bench PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE
                       LABELS "bench;release-only")
endif()
