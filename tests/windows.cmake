# The Windows program under wine: its import table, and black-box cases run
# through a host that starts it with real Windows pipes, and again under
# plain wine (tests/windows/run_case.py says how a case is written).
if(NOT VERDALO_WIN32)
  return()
endif()
find_package(Python3 COMPONENTS Interpreter)

add_executable(verdalo-host ${CMAKE_CURRENT_SOURCE_DIR}/windows/host.cpp)

add_test(NAME windows_imports_only_kernel32_and_crt
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check_imports.sh $<TARGET_FILE:${ENGINE_NAME}>)

file(GLOB WINDOWS_CASES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/cases/*.in)
foreach(input ${WINDOWS_CASES})
  get_filename_component(name ${input} NAME_WE)
  get_filename_component(dir ${input} DIRECTORY)
  add_test(NAME windows.${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_case.py
                   $<TARGET_FILE:verdalo-host> $<TARGET_FILE:${ENGINE_NAME}> ${dir}/${name})
  set_tests_properties(windows.${name} PROPERTIES TIMEOUT 180 LABELS windows)
  add_test(NAME windows_wine.${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_case.py
                   - $<TARGET_FILE:${ENGINE_NAME}> ${dir}/${name})
  set_tests_properties(windows_wine.${name} PROPERTIES TIMEOUT 180 LABELS windows)
endforeach()
