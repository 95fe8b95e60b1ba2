# The fuzz targets, built only by a clang configuration with
# -DVERDALO_FUZZ=ON (which also gives the engine its fuzz-build hooks and
# coverage); with -DVERDALO_WIN32=ON as well they are built with the
# Windows rules. tests/run.sh runs each for a few seconds,
# tools/fuzz_campaign.py for as long as it is asked. Each target NAME has
# its source NAME_fuzz.cpp, its dictionary NAME.dict and its seed corpus
# corpus/NAME/.
if(VERDALO_FUZZ)
  set(FUZZ_TARGETS fen edit console xboard uci)
  add_library(verdalo_fuzz_harness STATIC ${CMAKE_CURRENT_LIST_DIR}/harness.cpp)
  target_link_libraries(verdalo_fuzz_harness PUBLIC verdalo_engine)
  # The checks are no part of what is fuzzed: no coverage for them, so
  # that neither their branches guide the fuzzer nor their tracing slows it.
  target_compile_options(verdalo_fuzz_harness PRIVATE -fno-sanitize=fuzzer-no-link)
  add_custom_target(verdalo-fuzz-all)
  foreach(target ${FUZZ_TARGETS})
    add_executable(fuzz-${target} ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp)
    target_link_libraries(fuzz-${target} PRIVATE verdalo_fuzz_harness)
    target_include_directories(fuzz-${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_compile_options(fuzz-${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz-${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(verdalo-fuzz-all fuzz-${target})
  endforeach()
endif()
