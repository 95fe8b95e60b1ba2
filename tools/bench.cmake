verdalo_program(verdalo-bench ${CMAKE_SOURCE_DIR}/tools/bench.cpp)
# The Windows rules' bench on Linux, for their signature in the Linux tests.
if(TARGET verdalo_engine_windows_rules)
  add_executable(verdalo-bench-windows-rules ${CMAKE_SOURCE_DIR}/tools/bench.cpp)
  target_link_libraries(verdalo-bench-windows-rules PRIVATE verdalo_engine_windows_rules)
endif()
