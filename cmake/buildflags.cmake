# The compiler and linker flags that keep the build's own paths out of the programs and make them
# harder to exploit. Included by the top CMakeLists.txt once the widget set is known.
#
# Linux: the flags Debian builds every package with, asked of dpkg-buildflags (package dpkg-dev)
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all rather than written down here, so that they follow
# the distribution's tool. Windows (MinGW-w64): the stack protector and fortified functions, their
# support library linked in statically (cmake/mingw-w64-x86_64.cmake), beside the linker's own
# ASLR and DEP.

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
elseif(VORLIX_WIDGETSET STREQUAL "qt" OR VORLIX_WIDGETSET STREQUAL "headless")
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT DPKG_BUILDFLAGS)
        message(WARNING "dpkg-buildflags (package dpkg-dev) not found: built without Debian's "
                        "hardening flags, not a build to package")
    else()
        # A build type chooses optimisation and debug information (Release: -O3, no -g), so
        # dpkg-buildflags' own -O2 and -g are left out; without one, as in Debian's own package
        # builds, they stay. Fortified functions need optimisation, which a Debug build has not.
        set(strip "")
        if(CMAKE_BUILD_TYPE)
            set(strip "-g -O2")
        endif()
        set(cppstrip "")
        if(CMAKE_BUILD_TYPE STREQUAL "Debug")
            set(cppstrip "-D_FORTIFY_SOURCE=2")
        endif()
        foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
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
        # Debian 12's dpkg has no feature for stack-clash and control-flow protection (later
        # ones add both to hardening=+all); its GCC has both.
        foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
            if(NOT flag IN_LIST hardening_flags)
                string(MAKE_C_IDENTIFIER "VORLIX_CXX_HAS${flag}" has_flag)
                check_cxx_compiler_flag(${flag} ${has_flag})
                if(${has_flag})
                    add_compile_options(${flag})
                    list(APPEND hardening_flags ${flag})
                endif()
            endif()
        endforeach()
    endif()
elseif(VORLIX_WIDGETSET STREQUAL "win32")
    # MinGW-w64 has the stack protector, and fortified functions in its headers (where the
    # build optimises); the support of both (libssp) is linked in statically by the toolchain
    # file's -static, so the program still needs no DLL beyond Windows' own.
    set(hardening_flags -fstack-protector-strong -D_FORTIFY_SOURCE=2)
    add_compile_options(${hardening_flags})
    add_link_options(-fstack-protector-strong)
else()
    message(FATAL_ERROR "No hardening flags for the widget set ${VORLIX_WIDGETSET}")
endif()

# dpkg-buildflags' own map of the source folder, where it gave one, is not given twice.
list(REMOVE_ITEM path_flags ${hardening_flags})
add_compile_options(${path_flags})
message(STATUS "Hardening flags: ${hardening_flags}")
message(STATUS "Path flags: ${path_flags}")
