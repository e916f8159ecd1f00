#include "ttext.h"

#include <vector>

std::string_view EnglishText(TText text)
{
    switch (text) {
    case TText::MemoRefusal:
        return "Lines in this box hold at most %1 characters; this would make one of %2. Nothing "
               "was changed.";
    case TText::ErrorIgnore:
        return "Ignore";
    case TText::ErrorEndProgram:
        return "End program";
    case TText::ErrorEndQuestion:
        return "End the program?";
    }
    return {};
}

std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> given(values);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == '%') {
            filled += '%';
            ++i;
        } else if (pattern[i] == '%' && next >= '1' && next <= '9'
                   && std::size_t(next - '1') < given.size()) {
            filled += given[std::size_t(next - '1')];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}
