# The memory that hash tables leave behind (tests/memory/table_memory_test.py):
# the resident set after many changes of the Hash option against that of
# a fresh engine at the last size. It reads /proc, so it runs on Linux: the
# Windows program under wine, whose process is the program's.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND OR NOT TARGET ${ENGINE_NAME} OR NOT EXISTS /proc/self/status)
  return()
endif()

set(MEMORY_DRIVER ${CMAKE_CURRENT_SOURCE_DIR}/memory/table_memory_test.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${MEMORY_DRIVER} --list
                OUTPUT_VARIABLE MEMORY_CASES OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" MEMORY_CASES "${MEMORY_CASES}")
if(VERDALO_WIN32)
  set(MEMORY_LABELS "windows;memory")
else()
  # Not in the sanitizer build: every test there allocates its tables the
  # same way, and twenty gibibytes of clearing under the sanitizer slow
  # the timed tests that run beside these.
  set(MEMORY_LABELS "protocol;memory;release-only")
endif()
foreach(case ${MEMORY_CASES})
  add_test(NAME memory.${case}
           COMMAND ${Python3_EXECUTABLE} ${MEMORY_DRIVER} $<TARGET_FILE:${ENGINE_NAME}> ${case})
  set_tests_properties(memory.${case} PROPERTIES TIMEOUT 300 LABELS "${MEMORY_LABELS}")
endforeach()
