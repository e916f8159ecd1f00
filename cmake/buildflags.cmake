# The compiler and linker flags that keep the build's own paths out of the programs and make them
# harder to exploit. Included by the top CMakeLists.txt once the widget set is known.
#
# Linux: the flags Debian builds every package with, asked of dpkg-buildflags (package dpkg-dev)
# rather than written down here, so that they follow the distribution's tool; or, where the build
# is given flags of its own (CXXFLAGS and LDFLAGS in the environment, or CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS, as debhelper under dpkg-buildpackage and other distributions' builders
# give them), those alone, each once. Either way the hardening is the builder's
# DEB_BUILD_MAINT_OPTIONS, hardening=+all where none is given. Windows (MinGW-w64): the stack
# protector and fortified functions, their support library linked in statically
# (cmake/mingw-w64-x86_64.cmake), beside the linker's own ASLR and DEP.

option(VORLIX_HARDEN "Build with the distribution's hardening flags (Linux: dpkg-buildflags)" ON)

include(CheckCXXCompilerFlag)

# The source folder becomes "." in file names the compiler writes into the programs (__FILE__,
# debug information): two checkouts in different folders build the same bytes. dpkg-buildflags
# gives this itself (its fixfilepath) when it runs in the source folder.
set(path_flags -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${CMAKE_BINARY_DIR} NORMALIZE binary_inside)
if(NOT binary_inside)
    list(APPEND path_flags -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

set(hardening_flags "")
if(NOT VORLIX_HARDEN)
    # None.
elseif(VORLIX_SANITIZE)
    # AddressSanitizer brings checks of its own in place of fortified functions and the stack
    # protector, and is confused by them: the sanitizers' build is never shipped.
    message(STATUS "Hardening flags left out of the sanitizers' build")
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Debian's flags, as its packages are built.
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
        set(maint_options hardening=+all)
    endif()
    # The flags the build was given. CMake reads CXXFLAGS and LDFLAGS from the environment at the
    # first configure; debhelper adds CPPFLAGS to CXXFLAGS, since CMake does not read them.
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(given UNIX_COMMAND
        "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}} ${CMAKE_EXE_LINKER_FLAGS}")
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT CMAKE_CXX_FLAGS STREQUAL "" OR NOT CMAKE_EXE_LINKER_FLAGS STREQUAL "")
        message(STATUS "Compiler and linker flags as given: ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
    elseif(NOT DPKG_BUILDFLAGS)
        message(WARNING "dpkg-buildflags (package dpkg-dev) not found: built without Debian's "
                        "hardening flags, not a build to package")
    else()
        # A build type whose own flags choose optimisation or debug information (Release: -O3, no
        # -g; Debug: -g) chooses both, so dpkg-buildflags' -g and -O2 are left out; None, as
        # debhelper configures, and no build type keep them. Fortified functions need
        # optimisation, which a Debug build has not.
        set(strip "")
        if(CMAKE_CXX_FLAGS_${type} MATCHES "(^| )-[Og]")
            set(strip "-g -O2")
        endif()
        set(cppstrip "")
        if(type STREQUAL "DEBUG")
            set(cppstrip "-D_FORTIFY_SOURCE=2")
        endif()
        foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                        "DEB_CXXFLAGS_MAINT_STRIP=${strip}" "DEB_CPPFLAGS_MAINT_STRIP=${cppstrip}"
                        ${DPKG_BUILDFLAGS} --get ${kind}
                WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            if(kind STREQUAL "LDFLAGS")
                add_link_options(${flags})
            else()
                add_compile_options(${flags})
            endif()
            list(APPEND hardening_flags ${flags})
        endforeach()
    endif()
    # Debian 12's dpkg has no feature for stack-clash and control-flow protection (later ones
    # have both, as stackclash and branch); its GCC has both. They follow the builder's
    # hardening as those features would: on, unless it turns them off (-all, -stackclash,
    # -branch); and never twice.
    string(REGEX MATCH "(^|[ \t])hardening=([^ \t]*)" hardening "${maint_options}")
    string(REPLACE "," ";" features "${CMAKE_MATCH_2}")
    set(extra_features stackclash branch)
    set(extra_flags -fstack-clash-protection -fcf-protection)
    foreach(feature flag IN ZIP_LISTS extra_features extra_flags)
        set(wanted ON)
        foreach(word IN LISTS features)
            if(word STREQUAL "-all" OR word STREQUAL "-${feature}")
                set(wanted OFF)
            elseif(word STREQUAL "+all" OR word STREQUAL "+${feature}")
                set(wanted ON)
            endif()
        endforeach()
        if(wanted AND NOT flag IN_LIST hardening_flags AND NOT flag IN_LIST given)
            string(MAKE_C_IDENTIFIER "VORLIX_CXX_HAS${flag}" has_flag)
            check_cxx_compiler_flag(${flag} ${has_flag})
            if(${has_flag})
                add_compile_options(${flag})
                list(APPEND hardening_flags ${flag})
            endif()
        endif()
    endforeach()
elseif(MINGW)
    # MinGW-w64 has the stack protector, and fortified functions in its headers (where the
    # build optimises); the support of both (libssp) is linked in statically by the toolchain
    # file's -static, so the program still needs no DLL beyond Windows' own.
    set(hardening_flags -fstack-protector-strong -D_FORTIFY_SOURCE=2)
    add_compile_options(${hardening_flags})
    add_link_options(-fstack-protector-strong)
else()
    message(FATAL_ERROR "No hardening flags for ${CMAKE_SYSTEM_NAME} with ${CMAKE_CXX_COMPILER_ID}")
endif()

# dpkg-buildflags' own map of the source folder, where it or the builder gave one, is not given
# twice.
list(REMOVE_ITEM path_flags ${hardening_flags} ${given})
add_compile_options(${path_flags})
message(STATUS "Hardening flags: ${hardening_flags}")
message(STATUS "Path flags: ${path_flags}")
