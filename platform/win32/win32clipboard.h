#ifndef WIN32CLIPBOARD_H
#define WIN32CLIPBOARD_H

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Windows' clipboard as the text box uses it: plain text (CF_UNICODETEXT), with the line breaks as
// its owner wrote them.

// The clipboard's text, read once (its owner may answer only once); none where it holds none.
std::optional<std::wstring> ClipboardText(HWND owner);
// Puts text on the clipboard; false where the clipboard could not be opened.
bool PutOnClipboard(HWND owner, std::wstring_view text);

#endif // WIN32CLIPBOARD_H
