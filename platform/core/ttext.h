#ifndef TTEXT_H
#define TTEXT_H

#include <initializer_list>
#include <string>
#include <string_view>

// The texts the program says for itself. The core names them; each widget set supplies them in
// the user's language (TWidgetSet::Text) through its desktop's own mechanism, with English, the
// text as EnglishText gives it, where the user's language has no translation. A value is also the
// text's id in the widget sets' tables (a Windows string table's id, for one): an id once given
// stays with its text. A text's %1, %2, ... stand for the values FillText puts in, in whatever
// order a language needs them.
enum class TText : unsigned {
    // Why a text box refused an edit: %1 the longest line it takes, %2 the line the edit would
    // make, both counts of characters as the user's locale writes them.
    MemoRefusal = 1,
    // The error message's answers: go on as if nothing happened, or end the program at once.
    ErrorIgnore = 2,
    ErrorEndProgram = 3,
    // The error message where the desktop offers only the answers yes and no, asked after the
    // failure's text.
    ErrorEndQuestion = 4,
};

// Every text, for tables and tests that go through them all.
inline constexpr TText AllTexts[]
    = {TText::MemoRefusal, TText::ErrorIgnore, TText::ErrorEndProgram, TText::ErrorEndQuestion};

// The text in English, as written in the program: the translators' source and the fallback.
std::string_view EnglishText(TText text);

// pattern with %1 to %9 replaced by the values in their order; "%%" is a percent sign, and a %
// before anything else, or a number with no value, stays as written.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values);

#endif // TTEXT_H
