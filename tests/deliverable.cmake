# The Linux programs link only the system's C runtime.
if(NOT VERDALO_WIN32 AND NOT VERDALO_SANITIZE)
  foreach(program verdalo verdalo-perft)
    if(TARGET ${program})
      add_test(NAME ${program}_links_only_libc
               COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_links.sh $<TARGET_FILE:${program}>)
      set_tests_properties(${program}_links_only_libc PROPERTIES LABELS release-only)
    endif()
  endforeach()
endif()
