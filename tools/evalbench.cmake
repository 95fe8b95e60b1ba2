# verdalo-evalbench: Google Benchmark timings of the static evaluation
# (full evaluations, lazy exits, cache hits) on a fixed set of positions.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(verdalo-evalbench ${CMAKE_SOURCE_DIR}/tools/evalbench.cpp)
  target_link_libraries(verdalo-evalbench PRIVATE verdalo_engine benchmark::benchmark)
else()
  message(STATUS "Google Benchmark not found: verdalo-evalbench is not built")
endif()
