#ifndef WIN32MEMOWATCH_H
#define WIN32MEMOWATCH_H

#include "linerule.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The net beneath the text box's gate: after every change of the edit control's text (EN_CHANGE,
// and the messages that notify no one), it checks that the change is one the box let through, as
// the box let it through: no line past the rule that was not allowed, no half character. It
// changes nothing and takes nothing back; it only tells OnSlip(), which tests set to fail. In the
// released program nobody listens, and it costs nothing. docs/text-box.md
class Win32MemoWatch
{
public:
    using Reporter = std::function<void(const std::string &what)>;
    // Told of each change that slipped past the gate, naming the message that made it.
    static Reporter &OnSlip();

    // One message of the box's while it is handled: it names the change, and what the box lets
    // through during it is allowed for it alone.
    class Message
    {
    public:
        Message(Win32MemoWatch &watch, UINT message, WPARAM wParam, bool fromElsewhere);
        ~Message();
        Message(const Message &) = delete;
        Message &operator=(const Message &) = delete;

    private:
        Win32MemoWatch &m_watch;
    };

    // The box lets one change through: range of the text as it stands now replaced by inserted
    // units. exact is false where the control places it (an input method's composition).
    void Allow(HWND edit, LineRule::TSpan range, std::size_t inserted, bool exact = true);
    // Any change for the rest of this message: the program's own writes, and undo's step, which
    // the box judges once it is taken.
    void AllowAny();
    // The control's text has changed.
    void Changed(HWND edit);

private:
    struct TAllowance
    {
        bool Any = false;
        LineRule::TSpan Range;
        std::size_t Inserted = 0;
        std::size_t LengthBefore = 0;
        std::size_t LongestBefore = 0;
        bool Exact = true;
    };
    struct TFrame
    {
        UINT Message;
        WPARAM WParam;
        bool FromElsewhere;
        std::optional<TAllowance> Allowed;
    };

    std::string Describe() const;
    void Report(const std::string &what) const;

    std::vector<TFrame> m_frames;
};

#endif // WIN32MEMOWATCH_H
