# doctest, for the tests written with it: the target doctest::doctest, and vorlix_add_doctest.
if(CMAKE_CROSSCOMPILING)
    # doctest is one header from the host. Its package would add the host's include folder, which
    # puts the host's C library in front of MinGW's: a folder of the header's own instead.
    find_path(VORLIX_HOST_DOCTEST doctest/doctest.h NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/doctest-include)
    file(CREATE_LINK ${VORLIX_HOST_DOCTEST}/doctest ${CMAKE_BINARY_DIR}/doctest-include/doctest
         SYMBOLIC)
    set(DOCTEST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/doctest-include CACHE PATH "doctest's folder")
    add_library(doctest::doctest INTERFACE IMPORTED)
    target_include_directories(doctest::doctest INTERFACE ${DOCTEST_INCLUDE_DIR})
else()
    find_package(doctest REQUIRED)
    # For the tests that name the folder rather than link the target.
    get_target_property(DOCTEST_INCLUDE_DIR doctest::doctest INTERFACE_INCLUDE_DIRECTORIES)
endif()

# Runs the doctest program target in CTest with the TIMEOUT and ENVIRONMENT given: one test per
# case, "<target>/<case>", so that `ctest -R` picks cases. Once the program is built it is asked for
# its cases (cmake/doctestlistcases.cmake), through its emulator where it is cross-compiled;
# doctest's own doctest_discover_tests would split a case's name at a semicolon, and the parts
# would run no case.
function(vorlix_add_doctest target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
    set(properties)
    if(arg_TIMEOUT)
        string(APPEND properties " TIMEOUT ${arg_TIMEOUT}")
    endif()
    if(arg_ENVIRONMENT)
        string(APPEND properties " ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
    endif()
    set(cases ${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake)
    set(properties_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.txt)
    file(WRITE ${properties_file} "${properties}")
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS ${cases}
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}>
                -D "EMULATOR=$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>" -D PREFIX=${target}/
                -D PROPERTIES_FILE=${properties_file} -D OUTPUT=${cases}
                -P ${PROJECT_SOURCE_DIR}/cmake/doctestlistcases.cmake
        VERBATIM)
    set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(WRITE ${include} "if(EXISTS [==[${cases}]==])
    include([==[${cases}]==])
else()
    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
