#include "win32memowatch.h"
#include "win32edittext.h"

#include <commctrl.h>
#include <imm.h>

#include <cstdio>

namespace {

const char *MessageName(UINT message)
{
    switch (message) {
    case WM_CHAR:
        return "WM_CHAR";
    case WM_IME_CHAR:
        return "WM_IME_CHAR";
    case WM_UNICHAR:
        return "WM_UNICHAR";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_SYSKEYDOWN:
        return "WM_SYSKEYDOWN";
    case WM_SYSCHAR:
        return "WM_SYSCHAR";
    case WM_IME_COMPOSITION:
        return "WM_IME_COMPOSITION";
    case WM_SETTEXT:
        return "WM_SETTEXT";
    case EM_REPLACESEL:
        return "EM_REPLACESEL";
    case EM_SETHANDLE:
        return "EM_SETHANDLE";
    case WM_CUT:
        return "WM_CUT";
    case WM_COPY:
        return "WM_COPY";
    case WM_PASTE:
        return "WM_PASTE";
    case WM_CLEAR:
        return "WM_CLEAR";
    case WM_UNDO:
        return "WM_UNDO";
    case EM_UNDO:
        return "EM_UNDO";
    case WM_CONTEXTMENU:
        return "WM_CONTEXTMENU";
    }
    return nullptr;
}

bool LoneHalf(std::u16string_view text, std::size_t i)
{
    if (LineRule::IsHighSurrogate(text[i]))
        return i + 1 >= text.size() || !LineRule::IsLowSurrogate(text[i + 1]);
    if (LineRule::IsLowSurrogate(text[i]))
        return i == 0 || !LineRule::IsHighSurrogate(text[i - 1]);
    return false;
}

} // namespace

Win32MemoWatch::Reporter &Win32MemoWatch::OnSlip()
{
    static Reporter reporter;
    return reporter;
}

Win32MemoWatch::Message::Message(Win32MemoWatch &watch, UINT message, WPARAM wParam,
                                 bool fromElsewhere)
    : m_watch(watch)
{
    m_watch.m_frames.push_back({message, wParam, fromElsewhere, std::nullopt});
}

Win32MemoWatch::Message::~Message()
{
    m_watch.m_frames.pop_back();
}

void Win32MemoWatch::Allow(HWND edit, LineRule::TSpan range, std::size_t inserted, bool exact)
{
    if (!OnSlip() || m_frames.empty())
        return;
    const Win32EditText text(edit);
    const std::u16string_view units = text.Units();
    const LineRule::TSpan lines = LineRule::LinesAround(units, range.From, range.To);
    m_frames.back().Allowed
        = TAllowance {false,
                      range,
                      inserted,
                      units.size(),
                      LineRule::LongestLine({units.substr(lines.From, lines.To - lines.From)}),
                      exact};
}

void Win32MemoWatch::AllowAny()
{
    if (!m_frames.empty())
        m_frames.back().Allowed.emplace().Any = true;
}

void Win32MemoWatch::Changed(HWND edit)
{
    if (!OnSlip())
        return;
    // A change inside one of the box's own messages is judged against the innermost allowance.
    const TAllowance *allowed = nullptr;
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend() && !allowed; ++frame)
        if (frame->Allowed)
            allowed = &*frame->Allowed;
    if (!allowed) {
        Report("the text changed through " + Describe() + ", which no door judged");
        return;
    }
    if (allowed->Any)
        return;
    const Win32EditText text(edit);
    const std::u16string_view units = text.Units();
    const std::size_t removed = allowed->Range.To - allowed->Range.From;
    const std::size_t expected = allowed->LengthBefore - removed + allowed->Inserted;
    if (allowed->Exact && units.size() != expected) {
        Report(Describe() + " left " + std::to_string(units.size()) + " units where the box let "
               + std::to_string(expected) + " through");
        return;
    }
    const std::size_t end = std::min(units.size(), allowed->Range.From + allowed->Inserted);
    const LineRule::TSpan lines = LineRule::LinesAround(units, allowed->Range.From, end);
    const std::u16string_view touched = units.substr(lines.From, lines.To - lines.From);
    if (const std::size_t longest = LineRule::LongestLine({touched});
        LineRule::Overlong(allowed->LongestBefore, longest))
        Report(Describe() + " left a line of " + std::to_string(longest) + " characters");
    for (std::size_t i = lines.From; i < lines.To; ++i)
        if (LoneHalf(units, i)) {
            Report(Describe() + " left half a character at " + std::to_string(i));
            break;
        }
    // One change per allowance: a second one is a change the box did not judge.
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame)
        if (frame->Allowed && &*frame->Allowed == allowed) {
            frame->Allowed.reset();
            break;
        }
}

std::string Win32MemoWatch::Describe() const
{
    std::string named;
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
        char message[96];
        if (const char *name = MessageName(frame->Message))
            std::snprintf(message, sizeof(message), "%s 0x%llx", name,
                          static_cast<unsigned long long>(frame->WParam));
        else
            std::snprintf(message, sizeof(message), "message 0x%x", frame->Message);
        named += named.empty() ? "" : " inside ";
        named += message;
        if (frame->FromElsewhere)
            named += " from another thread";
    }
    for (const auto &[key, name] :
         {std::pair {VK_SHIFT, " with Shift"}, std::pair {VK_CONTROL, " with Ctrl"},
          std::pair {VK_MENU, " with Alt"}})
        if (GetKeyState(key) < 0)
            named += name;
    return named.empty() ? "no message of the box's" : named;
}

void Win32MemoWatch::Report(const std::string &what) const
{
    if (const Reporter &reporter = OnSlip())
        reporter("the text box's watch: " + what);
}
