// The trace window's text box gives memory back: eight rounds of a 5 MB paste and a clear, with
// the process's resident memory after each clear.

#include "ltrace_unit.h"
#include "qtnative.h"
#include "tapplication.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <malloc.h>

namespace {

// Resident memory in MiB, as the kernel counts it.
long ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    if (!QTest::qWaitForWindowExposed(Native(Trace_Form)))
        return 1;
    QtMemo *const box = Native(Trace_Form->Trace_Memo);

    QString fiveMegabytes;
    for (int i = 0; fiveMegabytes.size() < 5 * (1 << 20); ++i)
        fiveMegabytes += QStringLiteral("line %1 of the text pasted into the box\n").arg(i);
    QGuiApplication::clipboard()->setText(fiveMegabytes);
    fiveMegabytes.clear();

    box->setFocus();
    std::printf("before: %ld MiB\n", ResidentMiB());
    for (int round = 1; round <= 8; ++round) {
        // A paste, then the whole text selected and deleted, as the user clears the box.
        box->paste();
        QCoreApplication::processEvents();
        const long pasted = ResidentMiB();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCoreApplication::processEvents();
        const long cleared = ResidentMiB();
        // What the allocator still holds of freed memory is not the box's.
        malloc_trim(0);
        std::printf("round %d: %ld MiB after the paste, %ld MiB after the clear (%ld MiB trimmed), "
                    "undo %s\n",
                    round, pasted, cleared, ResidentMiB(),
                    box->document()->isUndoAvailable() ? "kept" : "forgotten");
    }
    return 0;
}
