#ifndef WIN32MEMOWATCH_H
#define WIN32MEMOWATCH_H

#include "linerule.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class TMemo;

// The Win32 side of the text box's watch (TMemo::Changed): after every change of the edit
// control's text (EN_CHANGE, and the messages that notify no one) it tells the core what changed
// and whether the box let it through, as the box let it through. A change no door allowed is
// also named on stderr by the message that made it. docs/text-box.md
class Win32MemoWatch
{
public:
    explicit Win32MemoWatch(TMemo &memo) : m_memo(memo) { }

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

    // The box lets one change through, as the core answered it: range of the text as it stands
    // replaced by inserted units. exact is false where the control places it (an input method's
    // composition, a character the control types in its own way).
    void Allow(LineRule::TSpan range, std::size_t inserted, bool exact = true);
    // Any change for the rest of this message: the program's own writes, and undo's step, which
    // the core judged once it was taken (TMemo::AskStep).
    void AllowAny();
    // The control's text has changed.
    void Changed(HWND edit);

private:
    struct TAllowance
    {
        bool Any = false;
        LineRule::TSpan Range;
        std::size_t Inserted = 0;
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

    TMemo &m_memo;
    std::vector<TFrame> m_frames;
    // The control's length after the last change told.
    std::size_t m_length = 0;
};

#endif // WIN32MEMOWATCH_H
