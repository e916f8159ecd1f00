#include "win32clipboard.h"

#include <algorithm>

namespace {

// Closed however the use ends.
struct OpenedClipboard
{
    explicit OpenedClipboard(HWND owner) : opened(OpenClipboard(owner)) { }
    ~OpenedClipboard()
    {
        if (opened)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard &) = delete;
    OpenedClipboard &operator=(const OpenedClipboard &) = delete;

    const bool opened;
};

} // namespace

std::optional<std::wstring> ClipboardText(HWND owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
        return std::nullopt;
    const OpenedClipboard clipboard(owner);
    if (!clipboard.opened)
        return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *units = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    if (!units)
        return std::nullopt;
    // Unlocked however the copy ends.
    struct Locked
    {
        HANDLE data;
        ~Locked() { GlobalUnlock(data); }
    } locked {data};
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    return std::wstring(units, std::find(units, units + capacity, L'\0'));
}

bool PutOnClipboard(HWND owner, std::wstring_view text)
{
    const OpenedClipboard clipboard(owner);
    if (!clipboard.opened || !EmptyClipboard())
        return false;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto *units = memory ? static_cast<wchar_t *>(GlobalLock(memory)) : nullptr;
    if (!units) {
        if (memory)
            GlobalFree(memory);
        return false;
    }
    std::copy(text.begin(), text.end(), units);
    units[text.size()] = L'\0';
    GlobalUnlock(memory);
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}
