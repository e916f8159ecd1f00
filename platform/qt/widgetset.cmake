# The widget set over Qt 6 Widgets: what the build does for it. Included by the top-level
# CMakeLists.txt when VORLIX_WIDGETSET is qt.

find_package(Qt6 REQUIRED COMPONENTS Widgets)
qt_standard_project_setup()
# The installed program finds Qt where the system keeps its libraries: no RUNPATH of Qt's
# "$ORIGIN/../lib", which would be searched before them (the build tree keeps its own).
set(CMAKE_INSTALL_RPATH "")

# Builds the layer's widget set, vorlix_widgetset (from platform/CMakeLists.txt).
function(vorlix_widgetset_add_library)
    add_subdirectory(qt)
endfunction()

# A program on the widget set.
function(vorlix_widgetset_add_executable name)
    qt_add_executable(${name} ${ARGN})
endfunction()

# A window's layout as the resource ":/layouts/<window class>.ui".
function(vorlix_widgetset_embed_layout target scope class file)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${class}.ui)
    qt_add_resources(${target} "${class}_layout" PREFIX "/layouts" FILES ${file})
endfunction()

# The application icon as the resource ":/MAINICON.pixels", from which the widget set makes the
# program's icon (qticon.h): its images as Qt's reader decodes them, written raw by the build, so
# that no image plugin is loaded nor any image decoded at start-up. rcc compresses them: unpacked,
# they would stay in memory as the program file's pages beside the icon's own copy.
function(vorlix_widgetset_embed_icon target file)
    cmake_path(ABSOLUTE_PATH file OUTPUT_VARIABLE source)
    set(pixels ${CMAKE_CURRENT_BINARY_DIR}/MAINICON.pixels)
    add_custom_command(OUTPUT ${pixels}
        COMMAND vorlix_icon_pixels ${source} ${pixels}
        DEPENDS vorlix_icon_pixels ${source} VERBATIM)
    qt_add_resources(${target} "application_icon" PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR}
        FILES ${pixels})
endfunction()

# What the tests and benchmarks need beyond the program: QtTest, Xlib (and at run time an X server,
# openbox, lintian and MinGW-w64's resource compiler).
macro(vorlix_widgetset_find_test_tools)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    find_package(X11 REQUIRED)
endmacro()

# The doctest program of the contract's rows: offscreen, on a screen that keeps window positions
# exact, in a locale that groups digits.
function(vorlix_widgetset_add_conformance_test target)
    target_link_libraries(${target} PRIVATE Qt6::Test)
    vorlix_add_doctest(${target} TIMEOUT 120 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/offscreen.json"
        "LC_ALL=en_US.UTF-8")
endfunction()

# Beside the core's and the contract's tests: the Qt widget set's and the program's (QtTest).
function(vorlix_widgetset_add_tests)
    add_subdirectory(tests)
endfunction()

# The benchmarks (from bench/CMakeLists.txt).
function(vorlix_widgetset_add_benchmarks)
    qt_add_executable(bench_repaint bench_repaint.cpp ratio.h ratio.cpp)
    target_link_libraries(bench_repaint PRIVATE vorlix_server Qt6::Test)

    qt_add_executable(bench_memo bench_memo.cpp ratio.h ratio.cpp)
    target_link_libraries(bench_memo PRIVATE ltrace Qt6::Test)

    qt_add_executable(bench_memo_memory bench_memo_memory.cpp)
    target_link_libraries(bench_memo_memory PRIVATE ltrace Qt6::Test)

    qt_add_executable(bare_server bare_server/main.cpp)
    target_link_libraries(bare_server PRIVATE Qt6::Widgets)
    set_source_files_properties(../packaging/MAINICON.ico PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    qt_add_resources(bare_server "bare_icon" PREFIX "/" FILES ../packaging/MAINICON.ico)

    qt_add_executable(bench_startup bench_startup.cpp)
    target_link_libraries(bench_startup PRIVATE xsession)
    target_compile_definitions(bench_startup PRIVATE
        VORLIX_SERVER_PROGRAM="$<TARGET_FILE:Vorlix_Server_Project>"
        BARE_SERVER_PROGRAM="$<TARGET_FILE:bare_server>")
    add_dependencies(bench_startup Vorlix_Server_Project bare_server)
endfunction()
