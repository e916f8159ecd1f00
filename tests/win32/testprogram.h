#ifndef TESTPROGRAM_H
#define TESTPROGRAM_H

#include <doctest/doctest.h>

#include "ltrace_unit.h"
#include "tapplication.h"
#include "tform.h"
#include "vorlix_server_unit.h"
#include "win32testsupport.h"

#include <memory>

// The program as Vorlix_Server_Project builds it, up to its event loop.
struct Program
{
    Program()
    {
        application = std::make_unique<TApplication>(argc, argv);
        RequireDerivedFormResource = true;
        application->Initialize();
        application->CreateForm(Vorlix_Server_Form);
        application->CreateForm(Trace_Form);
        REQUIRE(Vorlix_Server_Form);
        REQUIRE(Trace_Form);
        server = FindWindowW(L"VorlixForm", L"Vorlix_Server_Form");
        trace = FindWindowW(L"VorlixForm", L"Trace");
        REQUIRE_MESSAGE(server, "no top-level window captioned Vorlix_Server_Form");
        REQUIRE_MESSAGE(trace, "no top-level window captioned Trace");
    }
    ~Program()
    {
        application.reset();
        Vorlix_Server_Form = nullptr;
        Trace_Form = nullptr;
        delete M;
        M = nullptr;
    }

    // Both windows shown, as Run shows the main window.
    void Show()
    {
        Vorlix_Server_Form->Show();
        CHECK_MESSAGE(PumpUntil([&] { return IsWindowVisible(server) && IsWindowVisible(trace); }),
                      "the windows did not both show");
        UpdateWindow(server);
        UpdateWindow(trace);
    }

    int argc = 1;
    char name[16] = "tst_win32.exe";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<TApplication> application;
    HWND server = nullptr;
    HWND trace = nullptr;
};

#endif // TESTPROGRAM_H
