# The trace window's text box in the real program, driven with the real mouse and keyboard
# (xdotool) and with other programs owning the clipboard (xclip).
qt_add_executable(tst_textbox tst_textbox.cpp programwindows.h ${support}/boardcheck.h xdesktop.h
                  xdesktop.cpp xselection.h xselection.cpp)
target_include_directories(tst_textbox PRIVATE ${support})
target_link_libraries(tst_textbox PRIVATE xsession Qt6::Test X11::X11)
target_compile_definitions(tst_textbox
                           PRIVATE VORLIX_SERVER_PROGRAM="$<TARGET_FILE:Vorlix_Server_Project>")
add_dependencies(tst_textbox Vorlix_Server_Project)
add_test(NAME tst_textbox COMMAND tst_textbox)
set_tests_properties(tst_textbox PROPERTIES TIMEOUT 300)
