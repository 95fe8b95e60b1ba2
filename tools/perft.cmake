verdalo_program(verdalo-perft ${CMAKE_SOURCE_DIR}/tools/perft.cpp)
