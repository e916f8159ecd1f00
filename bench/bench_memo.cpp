// The trace window's text box under large contents: a keystroke and a blink of the cursor, each
// against the same in an empty box, measured side by side in the same run.

#include "ltrace_unit.h"
#include "qtnative.h"
#include "ratio.h"
#include "tapplication.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>

#include <cstdio>

namespace {

// The text box of a new trace window, built from its layout as the program builds it.
QtMemo *MakeBox()
{
    Application->CreateForm(Trace_Form);
    return QTest::qWaitForWindowExposed(Native(Trace_Form)) ? Native(Trace_Form->Trace_Memo)
                                                            : nullptr;
}

// A key typed and taken back, each shown at once, as typing does.
void Keystroke(QtMemo *box)
{
    QTest::keyClick(box, Qt::Key_X);
    box->viewport()->repaint();
    QTest::keyClick(box, Qt::Key_Backspace);
    box->viewport()->repaint();
}

// What a blink of the cursor costs: a repaint of the cursor's place.
void Blink(QtMemo *box)
{
    box->viewport()->repaint(box->cursorRect().adjusted(-1, -1, 1, 1));
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->Initialize();

    QtMemo *const empty = MakeBox();
    QtMemo *const box = MakeBox();
    if (!empty || !box)
        return 1;

    QString fiveMegabytes;
    for (int i = 0; fiveMegabytes.size() < 5 * (1 << 20); ++i)
        fiveMegabytes += QStringLiteral("line %1 of the text pasted into the box\n").arg(i);
    struct
    {
        const char *name;
        QString pasted;
    } cases[] = {
        {"a 1 MB line pasted (refused)", QString(1 << 20, QLatin1Char('x'))},
        {"5 MB of text pasted", fiveMegabytes},
        // One short of the limit, so that the typed key is taken.
        {"the longest line it takes, no spaces",
         QString(TMemo::MaxLineLength - 1, QLatin1Char('x'))},
    };

    double emptyKey = 0, emptyBlink = 0;
    std::printf("text box, per keystroke (typed and taken back) and per blink of the cursor,\n"
                "against the same in an empty box:\n");
    for (const auto &[name, pasted] : cases) {
        box->clear();
        QGuiApplication::clipboard()->setText(pasted);
        box->paste();
        delete box->findChild<QMessageBox *>();
        // Type in the middle of the last line.
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                            cursor.block().length() / 2);
        box->setTextCursor(cursor);
        box->setFocus();

        const Ratio key = MeasureRatio([&] { Keystroke(box); }, [&] { Keystroke(empty); }, 21, 5);
        const Ratio blink = MeasureRatio([&] { Blink(box); }, [&] { Blink(empty); }, 51, 10);
        emptyKey = key.referenceMicroseconds;
        emptyBlink = blink.referenceMicroseconds;
        std::printf("  %-38s holds %8lld chars: keystroke %7.2f ms (%5.1fx), blink %6.3f ms "
                    "(%5.1fx)\n",
                    name, qlonglong(box->document()->characterCount() - 1),
                    key.measuredMicroseconds / 2000, key.value, blink.measuredMicroseconds / 1000,
                    blink.value);
    }
    std::printf("  %-38s                     keystroke %7.2f ms,          blink %6.3f ms\n",
                "an empty box", emptyKey / 2000, emptyBlink / 1000);
    std::printf("  (goal: a keystroke and a blink each within 16 ms)\n");
    return 0;
}
