# The headless widget set, in memory with no display: what the build does when it is the build's
# widget set (VORLIX_WIDGETSET headless). It needs the standard library alone; every build makes
# it (platform/headless), for the core's tests.

# The layer's widget set, vorlix_widgetset (from platform/CMakeLists.txt): the one built already.
function(vorlix_widgetset_add_library)
    add_library(vorlix_widgetset ALIAS vorlix_headless)
endfunction()

# A program on the widget set.
function(vorlix_widgetset_add_executable name)
    add_executable(${name} ${ARGN})
endfunction()

# A window's layout as a source file that registers the layout's text when the program starts.
function(vorlix_widgetset_embed_layout target scope class file)
    get_filename_component(path ${file} ABSOLUTE)
    file(READ ${path} bytes HEX)
    string(REGEX REPLACE "(..)" "'\\\\x\\1'," bytes "${bytes}")
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${class}_layout.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Made by vorlix_add_layout from ${path}.
bool EmbedHeadlessLayout(const char *className, const char *text);
namespace {
const char text[] = {${bytes} 0};
const bool embedded = EmbedHeadlessLayout(\"${class}\", text);
}
")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    # As with Windows' resources, the programs that link target compile it themselves.
    target_sources(${target} ${scope} ${source})
endfunction()

# A widget set in memory shows no icon.
function(vorlix_widgetset_embed_icon target file)
endfunction()

# The tests need nothing beyond doctest.
macro(vorlix_widgetset_find_test_tools)
endmacro()

# The doctest program of the contract's rows.
function(vorlix_widgetset_add_conformance_test target)
    vorlix_add_doctest(${target})
endfunction()

# Beside the core's and the contract's tests: nothing.
function(vorlix_widgetset_add_tests)
endfunction()

# Nothing to measure: no desktop behind it.
function(vorlix_widgetset_add_benchmarks)
endfunction()
