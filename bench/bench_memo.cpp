// The trace window's text box under large contents: a keystroke and a blink of the cursor, each
// against the same in an empty box; and a paste of 5 MB against the same paste into a plain
// QPlainTextEdit; each measured side by side in the same run.

#include "ltrace_unit.h"
#include "qtnative.h"
#include "ratio.h"
#include "tapplication.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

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

// A paste by the box's own road (its menu's and Ctrl+V's), from an empty box until the text is
// in and shown; in milliseconds.
double PasteMilliseconds(QPlainTextEdit *box)
{
    box->clear();
    box->document()->clearUndoRedoStacks();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    box->paste();
    box->viewport()->repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The paste into the box against the same into a plain QPlainTextEdit of the box's size, in
// turns, each round starting with the other: the median of the rounds' ratios. The plain box
// keeps an undo history unless told not to; the box keeps none of a paste this large.
void ComparePaste(QtMemo *box, const QString &text, bool plainUndo)
{
    QPlainTextEdit plain;
    plain.setUndoRedoEnabled(plainUndo);
    plain.resize(box->size());
    plain.setFont(box->font());
    // Wrapping as the box wraps: the layout of wrapped lines is most of a paste's time.
    plain.setLineWrapMode(box->lineWrapMode());
    plain.setWordWrapMode(box->wordWrapMode());
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return;
    QGuiApplication::clipboard()->setText(text);
    std::vector<double> ratios, boxTimes, plainTimes;
    for (int round = 0; round < 9; ++round) {
        double boxTime = 0, plainTime = 0;
        if (round % 2 == 0) {
            boxTime = PasteMilliseconds(box);
            plainTime = PasteMilliseconds(&plain);
        } else {
            plainTime = PasteMilliseconds(&plain);
            boxTime = PasteMilliseconds(box);
        }
        ratios.push_back(boxTime / plainTime);
        boxTimes.push_back(boxTime);
        plainTimes.push_back(plainTime);
    }
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    std::printf("a paste of 5 MB in lines, from empty until shown (median of %zu rounds, in "
                "turns):\n  plain QPlainTextEdit, %s %7.1f ms\n  the text box %21s %7.1f ms  "
                "%5.2fx (goal: at most 1.1x)\n",
                ratios.size(), plainUndo ? "undo on " : "undo off", median(plainTimes), "",
                median(boxTimes), median(ratios));
    box->clear();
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

    ComparePaste(box, fiveMegabytes, true);
    ComparePaste(box, fiveMegabytes, false);
    return 0;
}
