// A seeded walk through the text box's doors on Win32: thousands of random messages, from this
// thread and from another process, with the rule checked after every one. VORLIX_WALK_SEED
// replays a walk, VORLIX_WALK_STEPS lengthens it (tests/win32/CMakeLists.txt runs it).
#include <doctest/doctest.h>

#include "linerule.h"
#include "memowalk.h"
#include "testprogram.h"
#include "tmemo.h"
#include "win32testsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const std::wstring Emoji = L"\U0001F600";

// The box's text as the walk's checks read it (wchar_t is UTF-16 on Windows).
std::u16string_view Units(const std::wstring &text)
{
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

std::size_t Longest(const std::wstring &text)
{
    return MemoWalk::LongestLine(Units(text));
}

bool HasLoneHalf(const std::wstring &text)
{
    return MemoWalk::HasLoneHalf(Units(text));
}

// Text as the box holds it: each line break, CR LF counted once, made CR LF.
std::wstring AsLines(const std::wstring &text)
{
    std::wstring lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, L"\r\n") == 0) {
            lines += L"\r\n";
            ++i;
        } else if (LineRule::EndsLine(char16_t(text[i]))) {
            lines += L"\r\n";
        } else {
            lines += text[i];
        }
    }
    return lines;
}

class Walker
{
public:
    Walker(HWND edit, TMemo &memo, OtherProcess &other, unsigned seed)
        : m_edit(edit), m_memo(memo), m_other(other), m_random(seed)
    {
    }

    // One random step; what it did, for the report. Sets what the checks need to know of it.
    std::string Step()
    {
        m_undo = m_programWrite = m_copies = m_pastes = false;
        const bool elsewhere = Chance(3);
        OtherProcess *from = elsewhere ? &m_other : nullptr;
        const std::string who = elsewhere ? " from another process" : "";
        switch (Pick(12)) {
        case 0:
        case 1: {
            const auto length = DWORD(GetWindowTextLengthW(m_edit));
            const DWORD a = Pick(length + 1), b = Chance(2) ? a : Pick(length + 1);
            SendMessageW(m_edit, EM_SETSEL, a, b);
            return "selects " + std::to_string(a) + " to " + std::to_string(b);
        }
        case 2: {
            static const std::wstring typed[]
                = {L"a", L"b", L" ", L"\u00e9", Emoji, L"\r", L"\u2029", L"\u2028"};
            const std::wstring &units = typed[Pick(std::size(typed))];
            for (wchar_t unit : units)
                Send(from, WM_CHAR, unit, 1);
            return "types U+" + Hex(units.front()) + who;
        }
        case 3: {
            static const WPARAM characters[] = {L'x', 0x1F600, L'\r', 0x2029, 0x110000};
            const WPARAM c = characters[Pick(std::size(characters))];
            Send(from, WM_UNICHAR, c, 0);
            return "WM_UNICHAR U+" + Hex(c) + who;
        }
        case 4: {
            static const std::initializer_list<int> held[]
                = {{}, {VK_SHIFT}, {VK_CONTROL}, {VK_SHIFT, VK_CONTROL}};
            const std::size_t which = Pick(4);
            const WPARAM key = Chance(2) ? VK_DELETE : VK_BACK;
            PressKey(m_edit, key, held[which], from);
            static const char *names[] = {"", "Shift+", "Ctrl+", "Shift+Ctrl+"};
            return std::string(names[which]) + (key == VK_DELETE ? "Delete" : "Backspace") + who;
        }
        case 5: {
            const bool paste = Chance(2);
            m_copies = !paste;
            m_pastes = paste;
            PressKey(m_edit, VK_INSERT, {paste ? VK_SHIFT : VK_CONTROL}, from);
            return (paste ? "Shift+Insert" : "Ctrl+Insert") + who;
        }
        case 6: {
            static const wchar_t keys[] = {0x03, 0x16, 0x18, 0x1a};
            const wchar_t key = keys[Pick(4)];
            Send(from, WM_CHAR, key, 1);
            m_copies = key == 0x03 || key == 0x18;
            m_undo = key == 0x1a;
            m_pastes = key == 0x16;
            return "Ctrl+" + std::string(1, char('@' + key)) + who;
        }
        case 7: {
            static const std::pair<UINT, const char *> messages[]
                = {{WM_CUT, "WM_CUT"},     {WM_COPY, "WM_COPY"}, {WM_PASTE, "WM_PASTE"},
                   {WM_CLEAR, "WM_CLEAR"}, {WM_UNDO, "WM_UNDO"}, {EM_UNDO, "EM_UNDO"}};
            const auto &[message, name] = messages[Pick(std::size(messages))];
            Send(from, message, 0, 0);
            m_copies = message == WM_CUT || message == WM_COPY;
            m_undo = message == WM_UNDO || message == EM_UNDO;
            m_pastes = message == WM_PASTE;
            return name + who;
        }
        case 8:
            PressKey(m_edit, VK_BACK, {VK_MENU}, from);
            m_undo = true;
            return "Alt+Backspace" + who;
        case 9: {
            const std::wstring text = RandomText();
            SetClipboardText(text);
            return "another program puts " + std::to_string(text.size())
                + " units on the clipboard";
        }
        case 10: {
            const bool whole = Chance(2);
            const std::wstring text = RandomText();
            m_other.Send(m_edit, whole ? WM_SETTEXT : EM_REPLACESEL, TRUE, text);
            return std::string(whole ? "WM_SETTEXT" : "EM_REPLACESEL") + " of "
                + std::to_string(text.size()) + " units from another process";
        }
        default:
            if (GetWindowTextLengthW(m_edit) > 20000 || Chance(40)) {
                // The program's own writes, which may hold any line.
                m_programWrite = true;
                if (Chance(2)) {
                    SetWindowTextW(m_edit, L"");
                    return "the program empties the box";
                }
                m_memo.Append("\n" + std::string(4990 + Pick(20), 'p'));
                return "the program appends a line of about 5,000";
            }
            return "nothing";
        }
    }

    bool m_undo = false;
    bool m_programWrite = false;
    bool m_copies = false;
    bool m_pastes = false;

private:
    bool Chance(unsigned in) { return Pick(in) == 0; }
    unsigned Pick(std::size_t count)
    {
        return unsigned(std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random));
    }
    static std::string Hex(WPARAM value)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%04llX", static_cast<unsigned long long>(value));
        return text;
    }
    void Send(OtherProcess *from, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (from)
            from->Send(m_edit, message, wParam, lParam);
        else
            SendMessageW(m_edit, message, wParam, lParam);
    }
    // Text as other programs give it: runs of letters around the rule's length, emoji, each
    // kind of line break, now and then half a pair.
    std::wstring RandomText()
    {
        static const std::size_t runs[] = {1, 3, 40, 900, 2500, 4999, 5000, 5001};
        static const std::wstring breaks[] = {L"\r\n", L"\n", L"\r", L"\u2029"};
        std::wstring text;
        for (unsigned piece = 0, pieces = 1 + Pick(4); piece < pieces; ++piece) {
            switch (Pick(6)) {
            case 0:
                text += Emoji;
                break;
            case 1:
                text += breaks[Pick(std::size(breaks))];
                break;
            case 2:
                text += Chance(2) ? L'\xd83d' : L'\xde00';
                break;
            default:
                text += std::wstring(runs[Pick(std::size(runs))], L'c');
            }
        }
        return text;
    }

    HWND m_edit;
    TMemo &m_memo;
    OtherProcess &m_other;
    std::mt19937 m_random;
};

} // namespace

TEST_CASE("a seeded walk through the text box's doors keeps its rule" * doctest::skip())
{
    const unsigned seed = MemoWalk::Seed();
    const auto steps = std::size_t(MemoWalk::Steps(3000));
    std::printf("The walk: seed %u, %zu steps (VORLIX_WALK_SEED=%u replays it)\n", seed, steps,
                seed);
    std::fflush(stdout);
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE(edit);
    OtherProcess other;
    REQUIRE_MESSAGE(other.Started(), "memosender.exe did not start");
    std::vector<std::string> reports;
    TMemo::SetWatch([&](const std::string &report) { reports.push_back(report); });
    struct Unwatch
    {
        ~Unwatch() { TMemo::SetWatch(nullptr); }
    } unwatch;

    Walker walker(edit, *Trace_Form->Trace_Memo, other, seed);
    // The texts an undo may restore: each text before an edit since the last undo, and the text
    // before that undo (undo undoes itself). The control makes one step of a run of typing.
    std::vector<std::wstring> restorable;
    const ULONGLONG started = GetTickCount64();
    std::wstring before = Text(edit);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::wstring clipboard = ClipboardText();
        DWORD from = 0, to = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        const std::string did = walker.Step();
        const std::wstring after = Text(edit);
        // What the box put on the clipboard (another program's text may hold anything).
        const std::wstring copied = walker.m_copies ? ClipboardText() : clipboard;
        std::string wrong;
        const std::size_t longest = Longest(after);
        if (!walker.m_programWrite && longest > TMemo::MaxLineLength && longest > Longest(before))
            wrong = "a line of " + std::to_string(longest) + " characters";
        else if (const std::size_t half = MemoWalk::LoneHalf(Units(after));
                 half != std::u16string_view::npos)
            wrong = "half a character at " + std::to_string(half);
        else if (copied != clipboard && HasLoneHalf(copied))
            wrong = "half a character on the clipboard";
        else if (walker.m_undo && after != before
                 && std::find(restorable.begin(), restorable.end(), after) == restorable.end())
            wrong = "an undo to a text the box never held before an edit";
        else if (walker.m_pastes && after != before && !HasLoneHalf(clipboard)
                 && !HasLoneHalf(before.substr(0, from)) && !HasLoneHalf(before.substr(to))
                 && after != before.substr(0, from) + AsLines(clipboard) + before.substr(to))
            wrong = "a paste that did not put in the clipboard's text, line breaks as CR LF";
        else if (!reports.empty())
            wrong = "the watch: " + reports.front();
        if (!wrong.empty()) {
            FAIL_CHECK("seed " << seed << ", step " << step + 1 << " (" << did << "): " << wrong);
            break;
        }
        if (walker.m_programWrite) {
            restorable.clear();
        } else if (walker.m_undo && after != before) {
            restorable = {before};
        } else if (after != before) {
            restorable.push_back(before);
        }
        before = after;
    }
    std::printf("The walk took %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - started));
}
