# The fuzz target, built only by a clang configuration with
# -DVERDALO_FUZZ=ON and -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link (so that
# libFuzzer sees the engine's coverage); tests/run.sh runs it for a bounded
# time.
if(VERDALO_FUZZ)
  add_executable(verdalo-fuzz ${CMAKE_CURRENT_LIST_DIR}/protocol_fuzz.cpp)
  target_link_libraries(verdalo-fuzz PRIVATE verdalo_engine)
  target_compile_options(verdalo-fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(verdalo-fuzz PRIVATE -fsanitize=fuzzer)
endif()
