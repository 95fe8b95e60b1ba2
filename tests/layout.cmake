# The tree's shape from its includes (tests/layout/check_includes.py): each
# layer includes only the layers below it, no files include each other in
# a loop, and no front end includes another's header.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  return()
endif()
add_test(NAME layout.includes
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layout/check_includes.py
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(layout.includes PROPERTIES LABELS tools)

# The commit message's habits, as the hook in .githooks checks them.
add_test(NAME layout.commit_msg_hook
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layout/commit_msg_test.sh
                 ${CMAKE_SOURCE_DIR}/.githooks/commit-msg)
set_tests_properties(layout.commit_msg_hook PROPERTIES LABELS tools)

# The test command's stages and its last line (tests/stages.sh).
add_test(NAME layout.test_command_stages
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/layout/stages_test.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/stages.sh)
set_tests_properties(layout.test_command_stages PROPERTIES LABELS tools)

# The documents (README.md, CONTRIBUTING.md, docs/) name only files, tools,
# programs and options that exist, and their commands write nothing
# outside the checkout (tests/layout/check_docs.py).
add_test(NAME layout.documents_name_what_exists
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/layout/check_docs.py
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(layout.documents_name_what_exists PROPERTIES LABELS tools TIMEOUT 300)
