#include "programwindows.h"
#include "xdesktop.h"
#include "xselection.h"
#include "xsession.h"

#include <QtTest>

#include <functional>
#include <memory>

enum class PasteBy { CtrlV, MiddleClick };
Q_DECLARE_METATYPE(PasteBy)
// Whether an edit shows the box's message, or either may happen.
enum class Message { None, Shown, Either };
Q_DECLARE_METATYPE(Message)

// The trace window's text box in the real program, on a private X server under a window manager,
// used as a person would: the real mouse and keyboard, and other programs owning the clipboard.
// What the box holds is read back from outside: all of it selected, copied, and read by another
// program.
class tst_TextBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paste_data();
    void paste();
    void dragInsideTheBox_data();
    void dragInsideTheBox();

private:
    // The program under test: the one built here, or the one VORLIX_SERVER_PROGRAM names.
    static QString program()
    {
        return qEnvironmentVariable("VORLIX_SERVER_PROGRAM", QStringLiteral(VORLIX_SERVER_PROGRAM));
    }

    // Each of these returns false and leaves the reason in m_failure.
    bool programEnded();
    bool waitFor(const std::function<bool()> &condition, const QString &failure);
    bool fillBox(const QString &text);
    bool readBox(QString *text);
    bool drag(QPoint from, QPoint to);
    bool settle();
    bool closeRefusal();
    bool noRefusalShown();
    bool endProgram();

    // The box's message: a window of the program's with the trace window's title (shown, or
    // shown or not), or 0.
    Window refusal(bool shown);
    // Where the box shows its selection, in root coordinates; empty where it shows none.
    QRect selectionShown() const;

    XSession m_x;
    QTemporaryDir m_runtime; // private, as a desktop session's runtime folder is
    std::unique_ptr<XDesktop> m_desktop;
    std::unique_ptr<XSelection> m_clipboard;
    std::unique_ptr<XSelection> m_primary;
    std::unique_ptr<XSelection> m_dragged;
    QProcess m_program;
    Window m_server = 0;
    Window m_trace = 0;
    QRect m_box;
    QString m_failure;
};

namespace {

constexpr int Timeout = 10000;

// A short account of a text: the length of each of its lines.
QString Lines(const QString &text)
{
    QStringList lengths;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lengths << QString::number(line.size());
    return QStringLiteral("lines of %1 characters").arg(lengths.join(QStringLiteral(", ")));
}

// Whether after is before with inserted put in whole at some place.
bool InsertedInto(const QString &after, const QString &before, const QString &inserted)
{
    if (after.size() != before.size() + inserted.size())
        return false;
    for (qsizetype at = 0; at <= before.size(); ++at) {
        if (QStringView(after).sliced(at, inserted.size()) == inserted
            && QStringView(after).first(at) == QStringView(before).first(at)
            && QStringView(after).sliced(at + inserted.size()) == QStringView(before).sliced(at))
            return true;
        if (at < before.size() && after[at] != before[at])
            return false;
    }
    return false;
}

} // namespace

void tst_TextBox::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    QString error;
    QVERIFY2(m_x.Start(true, &error), qPrintable(error));
    m_desktop = std::make_unique<XDesktop>(m_x.DisplayName());
    m_clipboard = std::make_unique<XSelection>(m_x.DisplayName(), "CLIPBOARD");
    m_primary = std::make_unique<XSelection>(m_x.DisplayName(), "PRIMARY");
    m_dragged = std::make_unique<XSelection>(m_x.DisplayName(), "XdndSelection");
}

void tst_TextBox::init()
{
    m_program.setProcessEnvironment(ProgramEnvironment(m_x.DisplayName(), m_runtime.path()));
    m_program.start(program(), {});
    QString error;
    QVERIFY2(WaitForProgramWindows(m_program, m_x, 30000, 30000, &m_server, &m_trace, &error),
             qPrintable(error));
    // The program makes its server window active once it is shown; after that, nothing moves.
    QTRY_COMPARE_WITH_TIMEOUT(m_x.Active(), m_server, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.FrameExtents(m_trace).isNull(), Timeout);
    const QMargins frame = m_x.FrameExtents(m_trace);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.ClientGeometry(m_trace).topLeft(),
                              QPoint(712 + frame.left(), 144 + frame.top()), Timeout);
    // Where the layout puts the box in the trace window.
    m_box = QRect(m_x.ClientGeometry(m_trace).topLeft() + QPoint(5, 76), QSize(265, 344));

    // The server window covers the left of the box: a click on the right brings the trace window
    // to the front and gives the box the keyboard focus.
    QVERIFY2(m_desktop->Click(QPoint(m_box.right() - 20, m_box.center().y())),
             qPrintable(m_desktop->Error()));
    QTRY_VERIFY_WITH_TIMEOUT(m_x.InFront(m_trace, m_server), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop->FocusWindow(), m_trace, Timeout);
}

void tst_TextBox::cleanup()
{
    m_clipboard->EndOwners();
    m_primary->EndOwners();
    // The next case starts on an empty screen.
    QVERIFY(ProgramEnded(m_program, m_x, Timeout));
}

bool tst_TextBox::programEnded()
{
    if (m_program.state() != QProcess::NotRunning)
        return false;
    const QString said = QString::fromLocal8Bit(m_program.readAllStandardError());
    m_failure = m_program.exitStatus() == QProcess::CrashExit
        ? QStringLiteral("the program crashed: %1").arg(said)
        : QStringLiteral("the program ended with status %1: %2")
              .arg(m_program.exitCode())
              .arg(said);
    return true;
}

bool tst_TextBox::waitFor(const std::function<bool()> &condition, const QString &failure)
{
    const bool met = QTest::qWaitFor(
        [&] { return m_program.state() == QProcess::NotRunning || condition(); }, Timeout);
    if (programEnded())
        return false;
    if (!met)
        m_failure = failure;
    return met;
}

bool tst_TextBox::fillBox(const QString &text)
{
    // Pasted: typing thousands of characters takes long.
    QString error;
    if (!m_clipboard->Offer(text, 1, &error)) {
        m_failure = error;
        return false;
    }
    if (!m_desktop->Keys({QStringLiteral("ctrl+v")})) {
        m_failure = m_desktop->Error();
        return false;
    }
    if (!waitFor([&] { return !m_clipboard->Offering(); },
                 QStringLiteral("the box did not ask for the text to fill it with")))
        return false;
    QString now;
    if (!readBox(&now))
        return false;
    if (now != text) {
        m_failure
            = QStringLiteral("filled, the box holds %1 instead of %2").arg(Lines(now), Lines(text));
        return false;
    }
    // Nothing selected, the end of the text in view.
    if (!m_desktop->Keys({QStringLiteral("ctrl+End")})) {
        m_failure = m_desktop->Error();
        return false;
    }
    return true;
}

bool tst_TextBox::readBox(QString *text)
{
    // The message is modal: the keys would not reach the box.
    if (refusal(false)) {
        m_failure = QStringLiteral("the box shows a message");
        return false;
    }
    if (!waitFor([&] { return m_desktop->FocusWindow() == m_trace; },
                 QStringLiteral("the trace window does not have the keyboard focus")))
        return false;
    // Whatever owned the clipboard, it is the box's once it has copied.
    m_clipboard->Clear();
    const QDeadlineTimer deadline(Timeout);
    bool copied = false;
    do {
        if (deadline.hasExpired()) {
            if (!programEnded())
                m_failure = QStringLiteral("Ctrl+A, Ctrl+C did not copy from the box");
            return false;
        }
        // The same keys again where they were lost, as to a drag still ending.
        if (!m_desktop->Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")})) {
            m_failure = m_desktop->Error();
            return false;
        }
        copied = QTest::qWaitFor(
            [&] { return m_clipboard->HasOwner() || m_program.state() == QProcess::NotRunning; },
            1000);
        if (programEnded())
            return false;
    } while (!copied);
    QString error;
    if (!m_clipboard->Read(text, &error)) {
        m_failure = error;
        return false;
    }
    return true;
}

QRect tst_TextBox::selectionShown() const
{
    // Inside the frame, text and background are shades of grey: the commonest other colour is
    // the selection's.
    const QRect inside = m_box.adjusted(3, 3, -3, -3);
    const QImage shot = m_x.Capture(inside);
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                ++colours[pixel];
        }
    }
    if (colours.isEmpty())
        return {};
    const QRgb selection
        = *std::max_element(colours.keyBegin(), colours.keyEnd(),
                            [&](QRgb a, QRgb b) { return colours.value(a) < colours.value(b); });
    QRect shown;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == selection)
                shown |= QRect(x, y, 1, 1);
        }
    }
    return shown.translated(inside.topLeft());
}

bool tst_TextBox::drag(QPoint from, QPoint to)
{
    // A drag claims its selection when it starts; whatever claimed it before does not count.
    m_dragged->Clear();
    if (!m_desktop->Press(from)) {
        m_failure = m_desktop->Error();
        return false;
    }
    // Halfway, well past the distance that starts a drag.
    const bool moved = m_desktop->MoveTo((from + to) / 2);
    const bool started = moved
        && waitFor([&] { return m_dragged->HasOwner(); },
                   QStringLiteral("pressing on the selection and moving started no drag"));
    const bool dropped = started && m_desktop->MoveTo(to - QPoint(2, 0)) && m_desktop->MoveTo(to)
        && m_desktop->Release();
    if (!dropped) {
        if (!moved || started)
            m_failure = m_desktop->Error();
        m_desktop->Release();
    }
    return dropped;
}

Window tst_TextBox::refusal(bool shown)
{
    for (Window window : m_desktop->Windows(QStringLiteral("Trace"), shown)) {
        if (window != m_trace)
            return window;
    }
    return 0;
}

bool tst_TextBox::closeRefusal()
{
    Window message = 0;
    if (!waitFor([&] { return (message = refusal(true)) != 0; },
                 QStringLiteral("the box showed no message")))
        return false;
    m_x.RequestClose(message);
    return waitFor([&] { return refusal(false) == 0; },
                   QStringLiteral("the message did not close"));
}

bool tst_TextBox::settle()
{
    // The program answers a request for its selection (the one made with the keyboard) once it
    // has handled the input before, and whatever message that input opened has a window by then,
    // shown or not. A message of its own does not keep it from answering.
    QString selected, error;
    if (!m_primary->Read(&selected, &error)) {
        m_failure = error;
        return false;
    }
    return true;
}

bool tst_TextBox::noRefusalShown()
{
    // Called once the program has answered a request made after the edit.
    if (refusal(false)) {
        m_failure = QStringLiteral("the box showed a message");
        return false;
    }
    return true;
}

bool tst_TextBox::endProgram()
{
    // Closed by its server window, it ends cleanly, having said nothing.
    m_x.RequestClose(m_server);
    if (!m_program.waitForFinished(Timeout)) {
        m_failure = QStringLiteral("the program did not end when its server window was closed");
        return false;
    }
    const QByteArray said = m_program.readAllStandardError();
    if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() != 0
        || !said.isEmpty()) {
        m_failure = QStringLiteral("the program ended with status %1: %2")
                        .arg(m_program.exitCode())
                        .arg(QString::fromLocal8Bit(said));
        return false;
    }
    return true;
}

void tst_TextBox::paste_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<PasteBy>("by");
    // How many requests the clipboard's owner answers (-1: any number).
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");

    const QString a(3000, QLatin1Char('a'));
    const QString upToTheLimit(2000, QLatin1Char('p'));
    const QString overTheLimit(2001, QLatin1Char('p'));

    // Small clipboard tools exit once they have answered: the box may ask only once.
    QTest::newRow("Ctrl+V from an owner that answers once")
        << QString() << PasteBy::CtrlV << 1 << QString(1000, QLatin1Char('o')) << false;
    QTest::newRow("Ctrl+V making a line one over the limit")
        << a << PasteBy::CtrlV << -1 << overTheLimit << true;
    // Where the click lands in the line does not matter: the line's length does.
    QTest::newRow("middle click making a line up to the limit")
        << a << PasteBy::MiddleClick << -1 << upToTheLimit << false;
    QTest::newRow("middle click making a line one over the limit")
        << a << PasteBy::MiddleClick << -1 << overTheLimit << true;
}

void tst_TextBox::paste()
{
    QFETCH(QString, before);
    QFETCH(PasteBy, by);
    QFETCH(int, answers);
    QFETCH(QString, pasted);
    QFETCH(bool, refused);

    if (!before.isEmpty())
        QVERIFY2(fillBox(before), qPrintable(m_failure));
    XSelection *const source = by == PasteBy::CtrlV ? m_clipboard.get() : m_primary.get();
    QString error;
    QVERIFY2(source->Offer(pasted, answers, &error), qPrintable(error));
    if (by == PasteBy::CtrlV) {
        QVERIFY2(m_desktop->Keys({QStringLiteral("ctrl+v")}), qPrintable(m_desktop->Error()));
    } else {
        // In the top row that the box shows.
        QVERIFY2(m_desktop->Click(QPoint(m_box.right() - 12, m_box.top() + 10), 2),
                 qPrintable(m_desktop->Error()));
    }
    if (refused) {
        QVERIFY2(closeRefusal(), qPrintable(m_failure));
    } else if (answers > 0) {
        QVERIFY2(waitFor([&] { return !source->Offering(); },
                         QStringLiteral("the box did not ask the clipboard's owner")),
                 qPrintable(m_failure));
    }

    QString now;
    QVERIFY2(readBox(&now), qPrintable(m_failure));
    if (refused) {
        QVERIFY2(now == before,
                 qPrintable(QStringLiteral("refused, the box holds %1 instead of %2")
                                .arg(Lines(now), Lines(before))));
    } else {
        QVERIFY2(InsertedInto(now, before, pasted),
                 qPrintable(QStringLiteral("the box holds %1 after pasting %2 into %3")
                                .arg(Lines(now), Lines(pasted), Lines(before))));
        QVERIFY2(noRefusalShown(), qPrintable(m_failure));
    }
    QVERIFY2(endProgram(), qPrintable(m_failure));
}

void tst_TextBox::dragInsideTheBox_data()
{
    QTest::addColumn<QString>("before");
    // The keys that select what is dragged.
    QTest::addColumn<QStringList>("select");
    // Where it is dropped: at the end of the row this many rows below the selection's (above
    // where negative).
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Message>("message");

    // A second line that wraps after its first word, whose second word is dragged up two rows:
    // into the first line.
    const QString second = QString(29, QLatin1Char('b')) + QLatin1Char(' ');
    const QString word(30, QLatin1Char('c'));
    const QStringList lastWord {QStringLiteral("ctrl+End"), QStringLiteral("ctrl+shift+Left")};
    QTest::newRow("move into a line that would grow too long")
        << QString(4980, QLatin1Char('a')) + QLatin1Char('\n') + second + word << lastWord << -2
        << QString(4980, QLatin1Char('a')) + QLatin1Char('\n') + second + word << Message::Shown;
    QTest::newRow("move into a short line")
        << QStringLiteral("first\n") + second + word << lastWord << -2
        << QStringLiteral("first") + word + QLatin1Char('\n') + second << Message::None;

    // The last character of the first line and the line break after it, dragged one row down: to
    // the end of the second line, which then joins the first. Where taking them away is refused,
    // the box may refuse the drop outright, without a word.
    const QStringList lineBreak {QStringLiteral("ctrl+End"), QStringLiteral("Home"),
                                 QStringLiteral("shift+Left"), QStringLiteral("shift+Left")};
    const QString third(20, QLatin1Char('d'));
    QTest::newRow("move of a line break that would join lines too long")
        << QString(4989, QLatin1Char('a')) + QStringLiteral("X\n") + third << lineBreak << 1
        << QString(4989, QLatin1Char('a')) + QStringLiteral("X\n") + third << Message::Either;
    QTest::newRow("move of a line break between short lines")
        << QStringLiteral("aaaX\n") + third << lineBreak << 1
        << QStringLiteral("aaa") + third + QStringLiteral("X\n") << Message::None;
}

void tst_TextBox::dragInsideTheBox()
{
    QFETCH(QString, before);
    QFETCH(QStringList, select);
    QFETCH(int, rows);
    QFETCH(QString, after);
    QFETCH(Message, message);

    QVERIFY2(fillBox(before), qPrintable(m_failure));
    QVERIFY2(m_desktop->Keys(select), qPrintable(m_desktop->Error()));
    // The selection is on one row, whose height is the rows'.
    QRect shown;
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = selectionShown()).isEmpty(), Timeout);
    const QPoint from(shown.left() + 3, shown.center().y());
    const QPoint to(m_box.right() - 12, shown.center().y() + rows * shown.height());
    QVERIFY2(m_box.contains(to), "the place to drop on is out of view");
    QVERIFY2(drag(from, to), qPrintable(m_failure));
    if (message == Message::Shown) {
        QVERIFY2(closeRefusal(), qPrintable(m_failure));
    } else {
        QVERIFY2(settle(), qPrintable(m_failure));
        if (message == Message::None)
            QVERIFY2(noRefusalShown(), qPrintable(m_failure));
        else if (refusal(false))
            QVERIFY2(closeRefusal(), qPrintable(m_failure));
    }

    QString now;
    QVERIFY2(readBox(&now), qPrintable(m_failure));
    QVERIFY2(
        now == after,
        qPrintable(QStringLiteral("the box holds %1 instead of %2").arg(Lines(now), Lines(after))));
    QVERIFY2(endProgram(), qPrintable(m_failure));
}

QTEST_GUILESS_MAIN(tst_TextBox)
#include "tst_textbox.moc"
