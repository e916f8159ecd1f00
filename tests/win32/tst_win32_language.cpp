// The program's own texts on Windows, from its string tables as Windows picks them for the user's
// language. CTest runs it under Wine in a German user's environment and in one whose language the
// program has no table for (VORLIX_TEST_LANGUAGE names the language the texts must then be in).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include "ltrace_unit.h"
#include "tapplication.h"
#include "tmemo.h"
#include "ttext.h"
#include "twidgetset.h"
#include "win32strings.h"
#include "win32testsupport.h"
#include "win32texts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What the user reads in one language: the refusal message with its counts as %1 and %2, and
// the error message's answers.
struct Language
{
    const char *name;
    LANGID table;
    const char *refusal;
    const char *ignore;
    const char *endProgram;
    bool rightToLeft;
    // The start-up's failure without a window for posted actions, %1 Windows' error code.
    const char *noPostWindow;
};

const Language languages[] = {
    {"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
     "Lines in this box hold at most %1 characters; this would make one of %2. Nothing was "
     "changed.",
     "Ignore", "End program", false,
     "Windows made no window for the program's posted actions (error %1)"},
    {"de", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL),
     "Zeilen in diesem Feld fassen höchstens %1 Zeichen; dies ergäbe eine mit %2. Es wurde "
     "nichts geändert.",
     "Ignorieren", "Programm beenden", false,
     "Windows hat kein Fenster für die zurückgestellten Aktionen des Programms angelegt (Fehler "
     "%1)"},
    {"fr", MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL),
     "Les lignes de ce champ contiennent au plus %1 caractères\u00a0; ceci en ferait une de %2. "
     "Rien n’a été modifié.",
     "Ignorer", "Quitter le programme", false,
     "Windows n’a créé aucune fenêtre pour les actions différées du programme (erreur %1)"},
    {"es", MAKELANGID(LANG_SPANISH, SUBLANG_NEUTRAL),
     "Las líneas de este cuadro admiten como máximo %1 caracteres; esto dejaría una de %2. No se "
     "ha cambiado nada.",
     "Ignorar", "Terminar el programa", false,
     "Windows no creó ninguna ventana para las acciones diferidas del programa (error %1)"},
    {"ar", MAKELANGID(LANG_ARABIC, SUBLANG_NEUTRAL),
     "يتسع السطر في هذا المربع لـ %1 حرف على الأكثر؛ وهذا سيجعل سطرًا من %2. لم يتغير شيء.", "تجاهل",
     "إنهاء البرنامج", true, "لم ينشئ Windows أي نافذة للإجراءات المؤجلة للبرنامج (الخطأ %1)"},
};

const Language &Expected()
{
    const char *name = std::getenv("VORLIX_TEST_LANGUAGE");
    for (const Language &language : languages)
        if (name && language.name == std::string_view(name))
            return language;
    return languages[0];
}

// The string of id in the table of one language alone, as the resource holds it: a block of 16
// counted strings.
std::wstring TableText(LANGID language, unsigned id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC block
        = FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), language);
    if (!block)
        return {};
    const auto *words = static_cast<const WCHAR *>(LockResource(LoadResource(module, block)));
    for (unsigned i = 0; i < id % 16; ++i)
        words += 1 + *words;
    return std::wstring(words + 1, *words);
}

std::set<std::string> Placeholders(const std::string &text)
{
    static const std::regex placeholder("%[1-9]");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// The dialog that process shows, if any.
HWND ShownDialog(DWORD processId)
{
    struct Search
    {
        DWORD processId;
        HWND found = nullptr;
    } search {processId};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto &search = *reinterpret_cast<Search *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            wchar_t name[8] = L"";
            GetClassNameW(window, name, 8);
            if (process != search.processId || !IsWindowVisible(window)
                || std::wstring_view(name) != L"#32770")
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Program
{
    Program()
    {
        application = std::make_unique<TApplication>(argc, argv);
        RequireDerivedFormResource = true;
        application->Initialize();
        application->CreateForm(Trace_Form);
        REQUIRE(Trace_Form);
        trace = FindWindowW(L"VorlixForm", L"Trace");
        REQUIRE(trace);
    }
    ~Program()
    {
        application.reset();
        Trace_Form = nullptr;
        delete M;
        M = nullptr;
    }

    int argc = 1;
    char name[24] = "tst_win32_language.exe";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<TApplication> application;
    HWND trace = nullptr;
};

} // namespace

TEST_CASE("the program's own texts are in the user's language")
{
    const Language &language = Expected();
    INFO("expected: " << std::string(language.name) << "; Windows' user interface language "
                      << GetUserDefaultUILanguage() << ", user locale " << GetUserDefaultLCID());
    Program program;
    TWidgetSet &widgetSet = program.application->WidgetSet();

    SUBCASE("the refusal of a paste")
    {
        DialogAnswerer answerer(L"OK");
        HWND edit = FindChild(program.trace, L"Edit");
        REQUIRE(edit);
        Trace_Form->Trace_Memo->Append(std::string(5000, 'a'));
        REQUIRE(SetClipboardText(L"b"));
        SendMessageW(edit, EM_SETSEL, 5000, 5000);
        SendMessageW(edit, WM_PASTE, 0, 0);
        REQUIRE_MESSAGE(PumpUntil([&] { return answerer.Seen.size() == 1; }),
                        "the refused paste showed no message");
        const std::string said = ToUtf8(answerer.Seen.front());
        const std::string expected = FillText(
            language.refusal, {widgetSet.FormatCount(5000), widgetSet.FormatCount(5001)});
        CHECK_MESSAGE(said.find(expected) != std::string::npos, said);
    }

    SUBCASE("the error message's answers, and which way it reads")
    {
        // Read while it shows, then answered with its Ignore, in the language.
        static struct
        {
            std::wstring ignore;
            std::vector<std::wstring> buttons;
            bool rightToLeft = false;
            bool answered = false;
        } seen;
        seen = {};
        seen.ignore = ToWide(language.ignore);
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
            HWND dialog = ShownDialog(GetCurrentProcessId());
            if (!dialog || seen.answered)
                return;
            seen.rightToLeft = GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
            for (HWND button : Children(dialog, L"Button")) {
                seen.buttons.push_back(Text(button));
                if (Text(button) == seen.ignore) {
                    seen.answered = true;
                    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(button));
                }
            }
            if (!seen.answered)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
        });
        widgetSet.ShowError("failure");
        KillTimer(nullptr, timer);
        std::string buttons;
        for (const std::wstring &button : seen.buttons)
            buttons += ToUtf8(button) + " | ";
        INFO("its buttons: " << buttons);
        CHECK(seen.answered);
        CHECK(std::count(seen.buttons.begin(), seen.buttons.end(), ToWide(language.endProgram))
              == 1);
        CHECK(seen.rightToLeft == language.rightToLeft);
    }
}

TEST_CASE("a start that fails says why in the user's language")
{
    // The helper starts while Windows makes no window for its posted actions: it says so in a
    // message, which is answered here, and ends.
    const Language &language = Expected();
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring helper = path;
    helper = helper.substr(0, helper.find_last_of(L"\\/") + 1) + L"startfailure.exe";
    std::wstring commandLine = L"\"" + helper + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    REQUIRE(CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, &startup, &process));
    // Its message is read, then answered with its one button, in Windows' own words.
    std::string said;
    const ULONGLONG end = GetTickCount64() + 20000;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount64() < end) {
        if (HWND dialog = ShownDialog(process.dwProcessId); dialog && said.empty()) {
            for (HWND child : Children(dialog, L"Static"))
                said += ToUtf8(Text(child)) + " | ";
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }
        waited = WaitForSingleObject(process.hProcess, 50);
    }
    if (waited == WAIT_TIMEOUT)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    REQUIRE(waited == WAIT_OBJECT_0);
    const std::string_view pattern = language.noPostWindow;
    CHECK_MESSAGE(said.find(pattern.substr(0, pattern.find("%1"))) != std::string::npos, said);
}

TEST_CASE("every string table holds every text, with the values English has")
{
    for (const Language &language : languages) {
        CAPTURE(std::string(language.name));
        const std::string refusal = ToUtf8(TableText(language.table, unsigned(TText::MemoRefusal)));
        CHECK(refusal == language.refusal);
        for (const TText text : AllTexts) {
            CAPTURE(unsigned(text));
            const std::string said = ToUtf8(TableText(language.table, unsigned(text)));
            CHECK(!said.empty());
            CHECK(Placeholders(said) == Placeholders(std::string(EnglishText(text))));
            if (language.table == languages[0].table)
                CHECK(said == EnglishText(text));
        }
        CHECK(ToUtf8(TableText(language.table, unsigned(Win32Text::NoPostWindow)))
              == language.noPostWindow);
        for (const Win32Text text : {Win32Text::NoPostWindow, Win32Text::WindowClassRefused}) {
            CAPTURE(unsigned(text));
            const std::string said = ToUtf8(TableText(language.table, unsigned(text)));
            CHECK(!said.empty());
            CHECK(Placeholders(said)
                  == Placeholders(ToUtf8(TableText(languages[0].table, unsigned(text)))));
        }
    }
}
