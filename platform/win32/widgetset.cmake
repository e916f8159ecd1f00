# The widget set over the Win32 API: what the build does for it. Included by the top-level
# CMakeLists.txt when VORLIX_WIDGETSET is win32. Windows' own libraries come with the compiler.

if(NOT WIN32)
    message(FATAL_ERROR "The win32 widget set builds for Windows only: configure with "
                        "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake (or --preset windows)")
endif()

# Builds the layer's widget set, vorlix_widgetset (from platform/CMakeLists.txt).
function(vorlix_widgetset_add_library)
    add_subdirectory(win32)
endfunction()

# A program on the widget set.
function(vorlix_widgetset_add_executable name)
    add_executable(${name} ${ARGN})
endfunction()

# A window's layout as the RCDATA resource named after the window class.
function(vorlix_widgetset_embed_layout target scope class file)
    get_filename_component(path ${file} ABSOLUTE)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${class}_layout.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${class} RCDATA \"${path}\"\n")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${path})
    # A resource in a static library never reaches the program, since nothing refers to it:
    # the programs that link target compile the script themselves.
    target_sources(${target} ${scope} ${script})
endfunction()

# The application icon is MAINICON of the program's resource script (packaging/), beside its
# manifest.
function(vorlix_widgetset_embed_icon target file)
endfunction()

# A Windows build runs the core's tests, under Wine where it is cross-compiled; the Qt tests and
# the benchmarks belong to the Qt build.
macro(vorlix_widgetset_find_test_tools)
    if(CMAKE_CROSSCOMPILING)
        set(VORLIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
        configure_file(cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
    endif()
    # MinGW-w64's win32 thread model has no std::mutex before GCC 13; the tests run on one thread.
    add_compile_definitions(DOCTEST_CONFIG_NO_MULTITHREADING)
endmacro()

# The doctest program of the contract's rows: under Wine, on the private X server with openbox that
# the Win32 tests use.
function(vorlix_widgetset_add_conformance_test target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${PROJECT_BINARY_DIR}/tests/win32/wine-display-run
                                        $<TARGET_FILE:${target}>)
        set_tests_properties(${target} PROPERTIES TIMEOUT 300 RESOURCE_LOCK win32_wineprefix)
    else()
        vorlix_add_doctest(${target})
    endif()
endfunction()

# Beside the core's and the contract's tests: the Win32 widget set from inside, on a private X
# server under Wine, and the packages.
function(vorlix_widgetset_add_tests)
    add_subdirectory(tests/win32)
    if(CMAKE_CROSSCOMPILING)
        # The packages (cpack: scripts/package-windows's), then the installer installed, run and
        # uninstalled under Wine on a private X server: needs makensis, Xvfb, openbox, xdotool.
        add_test(NAME windows_package
                 COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                         -B ${CMAKE_BINARY_DIR}/package)
        set_tests_properties(windows_package PROPERTIES FIXTURES_SETUP windows_package)
        add_test(NAME windows_install
                 COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/windows_install_test.sh
                         ${CMAKE_BINARY_DIR}/package/vorlix-server-${PROJECT_VERSION}-win64.exe
                         ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
        set_tests_properties(windows_install PROPERTIES FIXTURES_REQUIRED windows_package
                             TIMEOUT 900)
        # The zip the same in another time zone, the installer in another locale.
        add_test(NAME windows_packages
                 COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/windows_packages_test.sh
                         ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
        set_tests_properties(windows_packages PROPERTIES FIXTURES_REQUIRED windows_package)
        # The program's hardening, as the compiler and the linker left it (cmake/buildflags.cmake).
        add_test(NAME windows_hardening
                 COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/windows_hardening_test.sh ${CMAKE_OBJDUMP}
                         ${CMAKE_NM} $<TARGET_FILE:Vorlix_Server_Project>
                         $<TARGET_FILE:vorlix_server> $<TARGET_FILE:ltrace>
                         $<TARGET_FILE:vorlix_core> $<TARGET_FILE:vorlix_widgetset>)
    endif()
endfunction()

# The benchmarks (from bench/CMakeLists.txt), which scripts/bench-windows runs under Wine.
function(vorlix_widgetset_add_benchmarks)
    # The repaint on Win32.
    add_executable(bench_repaint_win32 bench_repaint_win32.cpp ratio.h ratio.cpp)
    target_link_libraries(bench_repaint_win32 PRIVATE vorlix_server)

    # From the server window's close to the program's end.
    add_executable(bench_close_win32 bench_close_win32.cpp)
    target_link_options(bench_close_win32 PRIVATE -municode)

    # The yardstick for the Windows program: its two windows, icon, font and manifest written
    # directly on Win32.
    set(resources ${PROJECT_SOURCE_DIR}/packaging/Vorlix_Server_Project.rc)
    # The manifest is made from its template in the build's packaging folder.
    set_property(SOURCE ${resources} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)
    set_property(SOURCE ${resources} APPEND PROPERTY OBJECT_DEPENDS
                 ${PROJECT_BINARY_DIR}/packaging/Vorlix_Server_Project.manifest)
    # A 5 MB paste into the text box against a plain edit control; with the program's manifest,
    # so that both are common controls 6's.
    add_executable(bench_memo_win32 bench_memo_win32.cpp ${resources})
    target_link_libraries(bench_memo_win32 PRIVATE ltrace)

    # Built twice more with the Windows program's extra libraries, and with its two bitmaps, to
    # tell where its extra start-up time and memory go.
    foreach(variant IN ITEMS "" LIBRARIES BUFFERS)
        set(name bare_server_win32)
        if(variant)
            string(TOLOWER "${name}_with_${variant}" name)
        endif()
        add_executable(${name} WIN32 bare_server_win32/main.cpp ${resources})
        target_compile_definitions(${name} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN
                                   _WIN32_WINNT=0x0601 $<$<BOOL:${variant}>:BARE_WITH_${variant}>)
        target_link_libraries(${name} PRIVATE user32 gdi32 comctl32 ole32)
    endforeach()
endfunction()
