# The release as the files outside the code tell it. Its version is the project's (project() in the
# top CMakeLists.txt), written nowhere else: the manifest, the manual page and the metainfo are
# made from templates (packaging/CMakeLists.txt). Its date is that of the latest entry in the changelog
# (debian/changelog, in Debian's format, whose version the test `version` holds to the
# project's), so that a release is one new changelog entry and one new version.

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in its latest entry's last line: ${trailer}")
endif()
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(LENGTH "${month}" length)
if(length EQUAL 1)
    set(month 0${month})
endif()
string(LENGTH "${CMAKE_MATCH_1}" length)
set(day ${CMAKE_MATCH_1})
if(length EQUAL 1)
    set(day 0${day})
endif()
set(VORLIX_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})

# Windows wants four numbers in an assembly's version.
set(VORLIX_VERSION_QUAD ${PROJECT_VERSION_MAJOR})
foreach(part IN ITEMS MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        string(APPEND VORLIX_VERSION_QUAD .0)
    else()
        string(APPEND VORLIX_VERSION_QUAD .${PROJECT_VERSION_${part}})
    endif()
endforeach()
