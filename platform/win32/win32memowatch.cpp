#include "win32memowatch.h"
#include "tmemo.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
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

} // namespace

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

void Win32MemoWatch::Allow(LineRule::TSpan range, std::size_t inserted, bool exact)
{
    if (!m_frames.empty())
        m_frames.back().Allowed = TAllowance {false, range, inserted, exact};
}

void Win32MemoWatch::AllowAny()
{
    if (!m_frames.empty())
        m_frames.back().Allowed.emplace().Any = true;
}

void Win32MemoWatch::Changed(HWND edit)
{
    const std::size_t before = m_length;
    m_length = std::size_t(GetWindowTextLengthW(edit));
    // A change inside one of the box's own messages is told against the innermost allowance,
    // which it uses up: a second change is one the box did not judge.
    std::optional<TAllowance> allowed;
    for (auto frame = m_frames.rbegin(); frame != m_frames.rend() && !allowed; ++frame)
        if (frame->Allowed) {
            allowed = frame->Allowed;
            if (!allowed->Any)
                frame->Allowed.reset();
        }
    if (allowed && allowed->Any) {
        m_memo.Changed(0, before, m_length, TMemoChange::Program);
        return;
    }
    if (allowed) {
        const std::size_t removed = allowed->Range.To - allowed->Range.From;
        if (!allowed->Exact || m_length + removed == before + allowed->Inserted) {
            m_memo.Changed(
                allowed->Range.From, removed,
                std::min(allowed->Inserted, m_length - std::min(m_length, allowed->Range.From)),
                TMemoChange::Judged);
            return;
        }
    }
    // Told as the whole text, which is all the box knows of it.
    std::fprintf(stderr, "The text box's text changed through %s, %s.\n", Describe().c_str(),
                 allowed ? "not as the box let it through" : "which no door judged");
    m_memo.Changed(0, before, m_length, TMemoChange::Unjudged);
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
