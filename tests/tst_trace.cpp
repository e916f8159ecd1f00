#include "failingallocation.h"
#include "ltrace_unit.h"
#include "testsupport.h"

#include <QClipboard>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>

using Operation = std::function<void()>;
Q_DECLARE_METATYPE(Operation)
using Edit = std::function<void(TMemo *)>;
Q_DECLARE_METATYPE(Edit)

class tst_Trace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownWhenBuilt();
    void labels_data();
    void labels();
    void memo();
    void wrapping_data();
    void wrapping();
    void longLines_data();
    void longLines();
    void labelsKeepTheirColour();
    void messenger_data();
    void messenger();
    void suivi_data();
    void suivi();
    void closingHidesAndShowBringsBack();
    void refreshPaintsAtOnce();
    void failingCreationHandler();

private:
    std::unique_ptr<TestApplication> m_application;
};

void tst_Trace::init()
{
    FailOnUnexpectedWarnings();
    m_application = std::make_unique<TestApplication>();
    Application->Initialize();
    Application->CreateForm(Trace_Form);
}

void tst_Trace::cleanup()
{
    m_application.reset();
    Trace_Form = nullptr;
    delete M;
    M = nullptr;
}

void tst_Trace::shownWhenBuilt()
{
    QVERIFY(M);
    QVERIFY(m_application->Reports.isEmpty());
    // The window showed itself as soon as it was built.
    QVERIFY(Trace_Form->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(Trace_Form));
    QCOMPARE(Trace_Form->geometry(), QRect(712, 144, 276, 427));
    QCOMPARE(Trace_Form->windowTitle(), QStringLiteral("Trace"));
}

void tst_Trace::labels_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_Trace::labels()
{
    QFETCH(QString, name);

    // Each label shows its name, and the whole of it fits in its box.
    auto *label = Trace_Form->findChild<TLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    const QRect needed = label->fontMetrics().boundingRect(name);
    QVERIFY2(needed.width() <= label->width() && label->fontMetrics().height() <= label->height(),
             qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                            .arg(name)
                            .arg(needed.width())
                            .arg(label->fontMetrics().height())
                            .arg(label->width())
                            .arg(label->height())));
}

void tst_Trace::memo()
{
    TMemo *memo = Trace_Form->Trace_Memo;
    QCOMPARE(memo->toPlainText(), QString());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!memo->isReadOnly());

    // First in the tab order: the first control that takes focus with Tab.
    QWidget *first = Trace_Form->nextInFocusChain();
    while (first != Trace_Form && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    QCOMPARE(first, memo);

    // The user types; Enter starts a new line and Tab inserts nothing.
    QApplication::setActiveWindow(Trace_Form);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("hello"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("world"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(memo->toPlainText(), QStringLiteral("hello\nworld"));
}

void tst_Trace::wrapping_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("words")
        << QString(40, QLatin1Char('w')).append(QStringLiteral(" and more")).repeated(4);
    QTest::newRow("one long word") << QString(300, QLatin1Char('w'));
}

void tst_Trace::wrapping()
{
    QFETCH(QString, line);
    TMemo *memo = Trace_Form->Trace_Memo;
    memo->setPlainText(line);
    QTRY_VERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
}

void tst_Trace::longLines_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refusalShown");

    const int limit = TMemo::MaxLineLength;
    const QString a(3000, QLatin1Char('a')), b(3000, QLatin1Char('b'));
    const QString twoLines = a + QLatin1Char('\n') + b;
    const QString atLimit(limit, QLatin1Char('a'));
    const QString megabyteLine(1 << 20, QLatin1Char('x'));
    QString fiveMegabytes;
    for (int i = 0; fiveMegabytes.size() < 5 * (1 << 20); ++i)
        fiveMegabytes += QStringLiteral("line %1 of the text pasted into the box\n").arg(i);
    const Edit paste([](TMemo *memo) { memo->paste(); });
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return Edit([=](TMemo *memo) { QTest::keyClick(memo, key, modifiers); });
    };

    QTest::newRow("paste of a 1 MB line")
        << QString() << 0 << megabyteLine << paste << QString() << true;
    QTest::newRow("paste of 5 MB in lines")
        << QString() << 0 << fiveMegabytes << paste << fiveMegabytes << false;
    QTest::newRow("paste up to the limit")
        << QString() << 0 << atLimit << paste << atLimit << false;
    QTest::newRow("paste that lengthens a line past the limit")
        << a << 3000 << QString(limit - 2999, QLatin1Char('b')) << paste << a << true;
    QTest::newRow("paste whose last line joins the rest past the limit")
        << a << 0 << QStringLiteral("new\n") + b << paste << a << true;
    QTest::newRow("typing at the limit")
        << atLimit << limit << QString() << key(Qt::Key_X) << atLimit << false;
    QTest::newRow("Enter in a line at the limit")
        << atLimit << 10 << QString() << key(Qt::Key_Return)
        << atLimit.left(10) + QLatin1Char('\n') + atLimit.mid(10) << false;
    QTest::newRow("Backspace joining long lines")
        << twoLines << 3001 << QString() << key(Qt::Key_Backspace) << twoLines << false;
    QTest::newRow("Delete joining long lines")
        << twoLines << 3000 << QString() << key(Qt::Key_Delete) << twoLines << false;
    QTest::newRow("Backspace in a longer line a program wrote")
        << QString(limit + 1000, QLatin1Char('a')) << limit + 1000 << QString()
        << key(Qt::Key_Backspace) << QString(limit + 999, QLatin1Char('a')) << false;
    QTest::newRow("Backspace joining short lines")
        << QStringLiteral("ab\ncd") << 3 << QString() << key(Qt::Key_Backspace)
        << QStringLiteral("abcd") << false;
    QTest::newRow("cut joining long lines")
        << twoLines << -10 << QString() << key(Qt::Key_X, Qt::ControlModifier) << twoLines << false;
    QTest::newRow("cut from the context menu joining long lines")
        << twoLines << -10 << QString() << Edit([](TMemo *memo) {
               QTimer::singleShot(0, [] {
                   for (QAction *action : QApplication::activePopupWidget()->actions()) {
                       if (action->text().contains(QStringLiteral("Cu")))
                           action->trigger();
                   }
                   QApplication::activePopupWidget()->close();
               });
               QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
               QCoreApplication::sendEvent(memo, &menu);
           })
        << twoLines << true;
}

void tst_Trace::longLines()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(bool, refusalShown);

    TMemo *memo = Trace_Form->Trace_Memo;
    QApplication::setActiveWindow(Trace_Form);
    memo->setFocus();
    memo->setPlainText(before);
    QTextCursor position(memo->document());
    // A negative cursor selects from that far before the first line break to as far after it.
    if (cursor >= 0) {
        position.setPosition(cursor);
    } else {
        const int lineBreak = int(before.indexOf(QLatin1Char('\n')));
        position.setPosition(lineBreak + cursor);
        position.setPosition(lineBreak + 1 - cursor, QTextCursor::KeepAnchor);
    }
    memo->setTextCursor(position);
    QGuiApplication::clipboard()->setText(clipboard);

    edit(memo);
    // An edit the box takes back after the fact, it takes back in the next turn of the loop.
    QCoreApplication::processEvents();
    QTRY_COMPARE(memo->findChild<QMessageBox *>() != nullptr, refusalShown);
    QCOMPARE(memo->toPlainText(), after);
    delete memo->findChild<QMessageBox *>();
    if (refusalShown && !clipboard.isEmpty()) {
        // A refused paste leaves the clipboard as it was.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    } else if (!clipboard.isEmpty()) {
        // What was pasted comes back whole.
        memo->selectAll();
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), after);
    }
}

void tst_Trace::labelsKeepTheirColour()
{
    // Labels paint a colour of their own, which a new colour of the window leaves alone.
    const QImage before = RenderWindow(Trace_Form);
    QPalette red = Trace_Form->palette();
    red.setColor(QPalette::Window, Qt::red);
    Trace_Form->setPalette(red);
    const QImage after = RenderWindow(Trace_Form);

    QCOMPARE(after.pixel(1, 1), qRgb(255, 0, 0));
    for (TLabel *label :
         {Trace_Form->Label1, Trace_Form->Label2, Trace_Form->Label3, Trace_Form->Label4}) {
        const QRect box = label->geometry();
        QCOMPARE(after.copy(box), before.copy(box));
        QVERIFY(after.pixel(box.bottomRight()) != qRgb(255, 0, 0));
    }
}

void tst_Trace::messenger_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("memo");

    QTest::newRow("numbers and text")
        << Operation([] { M->Mess(42, 2.5, QStringLiteral("cells"), -7); }) << "42 2.5 cells -7\n";
    QTest::newRow("whole and shortest numbers")
        << Operation([] { M->Mess(3.0, 0.1, 1e21, 1.0 / 3); })
        << "3 0.1 1e+21 0.3333333333333333\n";
    QTest::newRow("nine values") << Operation([] { M->Mess(1, 2, 3, 4, 5, 6, 7, 8, 9); })
                                 << "1 2 3 4 5 6 7 8 9\n";
    QTest::newRow("values not given are left out")
        << Operation([] { M->Mess(1, QVariant(), 3); }) << "1 3\n";
    QTest::newRow("one line each") << Operation([] {
        M->Mess(QStringLiteral("a"));
        M->Mess(QStringLiteral("b"));
    }) << "a\nb\n";
    QTest::newRow("no line end") << Operation([] {
        M->MessNoCR(QStringLiteral("ab"));
        M->MessNoCR(QStringLiteral("cd"));
    }) << "abcd";
    QTest::newRow("line continued") << Operation([] {
        M->Mess(QStringLiteral("first"));
        M->MessNoCR(QStringLiteral("loading..."));
        M->Mess(QStringLiteral("done"));
    }) << "first\nloading...done\n";
    QTest::newRow("warning") << Operation([] { M->Warning(QStringLiteral("disk"), 90); })
                             << "Warning: disk 90\n";
    QTest::newRow("error") << Operation([] { M->Error(QStringLiteral("lost"), 1.5); })
                           << "Error: lost 1.5\n";
    QTest::newRow("show") << Operation([] { M->Show(QStringLiteral("shown")); }) << "shown\n";
}

void tst_Trace::messenger()
{
    QFETCH(Operation, operation);
    QFETCH(QString, memo);

    operation();
    QCOMPARE(Trace_Form->Trace_Memo->toPlainText(), memo);
}

void tst_Trace::suivi_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("label 1") << 1 << QStringList {"x 12", "Label2", "Label3", "Label4"};
    QTest::newRow("label 4") << 4 << QStringList {"Label1", "Label2", "Label3", "x 12"};
    QTest::newRow("label 0") << 0 << QStringList {"Label1", "Label2", "Label3", "Label4"};
    QTest::newRow("label 5") << 5 << QStringList {"Label1", "Label2", "Label3", "Label4"};
    QTest::newRow("label -1") << -1 << QStringList {"Label1", "Label2", "Label3", "Label4"};
}

void tst_Trace::suivi()
{
    QFETCH(int, label);
    QFETCH(QStringList, captions);

    if (label >= 1 && label <= 4) {
        M->Suivi(label, QStringLiteral("x"), 12);
    } else {
        QVERIFY_THROWS_EXCEPTION(Exception, M->Suivi(label, QStringLiteral("x"), 12));
    }
    const QStringList shown {Trace_Form->Label1->text(), Trace_Form->Label2->text(),
                             Trace_Form->Label3->text(), Trace_Form->Label4->text()};
    QCOMPARE(shown, captions);
}

void tst_Trace::closingHidesAndShowBringsBack()
{
    QPointer<TTrace_Form> window = Trace_Form;
    M->Mess(QStringLiteral("kept"));
    QVERIFY(Trace_Form->close());
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->Trace_Memo->toPlainText(), QStringLiteral("kept\n"));

    M->Mess(QStringLiteral("quiet"));
    QVERIFY(!window->isVisible());
    M->Show(QStringLiteral("back"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->Trace_Memo->toPlainText(), QStringLiteral("kept\nquiet\nback\n"));
}

void tst_Trace::refreshPaintsAtOnce()
{
    QVERIFY(QTest::qWaitForWindowExposed(Trace_Form));
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    Trace_Form->Trace_Memo->viewport()->installEventFilter(&counter);

    M->Mess(QStringLiteral("now"));
    M->Refresh();
    QVERIFY(counter.paints > 0);
}

void tst_Trace::failingCreationHandler()
{
    // The messenger cannot be allocated: the failure is reported, the window is completed but
    // stays hidden, and there is no messenger.
    delete M;
    M = nullptr;
    m_application->Reports.clear();
    FailAllocationsOfSize = sizeof(TMessenger);
    Application->CreateForm(Trace_Form);
    FailAllocationsOfSize = 0;

    QVERIFY(Trace_Form);
    QCOMPARE(Trace_Form->objectName(), QStringLiteral("Trace_Form"));
    QVERIFY(Trace_Form->Trace_Memo);
    QVERIFY(!Trace_Form->isVisible());
    QVERIFY(!M);
    QCOMPARE(m_application->Reports, QStringList {QStringLiteral("std::bad_alloc")});
}

QTEST_MAIN(tst_Trace)
#include "tst_trace.moc"
