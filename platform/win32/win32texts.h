#ifndef WIN32TEXTS_H
#define WIN32TEXTS_H

#include <initializer_list>
#include <string>
#include <string_view>

// The program's own texts in the user's language, from the string tables of its resources
// (win32texts.rc, one table for each language), as Windows' resource loader picks them for the
// user. The core names most of them (TText, whose values are their ids); these are the ones only
// the Win32 widget set says.
enum class Win32Text : unsigned {
    // Windows made no window for the posted actions, at start: %1 Windows' error code.
    NoPostWindow = 101,
    // Windows refused a window class: %1 the class, %2 Windows' error code.
    WindowClassRefused = 102,
};

// The text of string id in the user's language, UTF-8; english where the program's resources
// have none (a program built without win32texts.rc).
std::string LoadText(unsigned id, std::string_view english);

// Whether the program's texts read right to left: where its table for the user's language is one
// of a language written so (Arabic), the messages it shows are laid out from the right.
bool TextsReadRightToLeft();

// A Win32Text in the user's language with its %1, %2, ... filled in (FillText).
std::string Win32TextFilled(Win32Text text, std::initializer_list<std::string_view> values);

#endif // WIN32TEXTS_H
