verdalo_program(verdalo-bench ${CMAKE_SOURCE_DIR}/tools/bench.cpp)
