# Black-box tests: every blackbox/cases/NAME.in is fed to the built engine
# as its standard input, and the whole standard output must equal
# blackbox/cases/NAME.out byte for byte (see blackbox/README.md).
if(TARGET verdalo)
  file(GLOB BLACKBOX_CASES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/blackbox/cases/*.in)
  foreach(input ${BLACKBOX_CASES})
    get_filename_component(name ${input} NAME_WE)
    get_filename_component(dir ${input} DIRECTORY)
    add_test(NAME blackbox.${name}
      COMMAND ${CMAKE_COMMAND}
        -DPROGRAM=$<TARGET_FILE:verdalo>
        -DCASE=${dir}/${name}
        -DWORK=${CMAKE_CURRENT_BINARY_DIR}/blackbox
        -P ${CMAKE_CURRENT_SOURCE_DIR}/blackbox/run_case.cmake)
    set(labels blackbox)
    if(EXISTS ${dir}/${name}.labels)
      file(STRINGS ${dir}/${name}.labels extra)
      list(APPEND labels ${extra})
    endif()
    set_tests_properties(blackbox.${name} PROPERTIES LABELS "${labels}" TIMEOUT 120)
  endforeach()
endif()
