# Writes OUTPUT, the CTest script of one test per case of the doctest program PROGRAM, run through
# EMULATOR where there is one: named PREFIX and the case, running that case alone, with the
# properties in PROPERTIES_FILE. Run after the program is built (vorlix_add_doctest in
# doctestcases.cmake).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --list-test-cases OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --list-test-cases ended with ${status}:\n${listing}")
endif()
file(READ ${PROPERTIES_FILE} properties)

set(command "")
foreach(word IN LISTS EMULATOR ITEMS ${PROGRAM})
    string(APPEND command "[==[${word}]==] ")
endforeach()

# Line by line, never as a CMake list: a case's name may hold semicolons and brackets.
set(script "")
set(count 0)
string(APPEND listing "\n")
while(NOT listing STREQUAL "")
    string(FIND "${listing}" "\n" end)
    string(SUBSTRING "${listing}" 0 ${end} name)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${listing}" ${end} -1 listing)
    string(REGEX REPLACE "\r$" "" name "${name}")
    if(name STREQUAL "" OR name MATCHES "^=+$" OR name MATCHES "^\\[doctest\\] ")
        continue()
    endif()
    # doctest's filter separates names at commas unless escaped.
    string(REPLACE "," "\\," filter "${name}")
    string(APPEND script "add_test([==[${PREFIX}${name}]==] ${command} "
                         "[==[--test-case=${filter}]==])\n")
    # A filter that picks no case would pass, having run nothing.
    string(APPEND script "set_tests_properties([==[${PREFIX}${name}]==] PROPERTIES "
                         "FAIL_REGULAR_EXPRESSION [==[test cases: 0 \\|]==]${properties})\n")
    math(EXPR count "${count} + 1")
endwhile()
if(count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} lists no test case")
endif()
file(WRITE ${OUTPUT} "${script}")
