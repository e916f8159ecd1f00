/*
 * Offers, reads and watches one X selection, with xclip processes for the text and an Xlib
 * connection of its own to ask the server who the owner is. Offer starts an xclip, feeds it the
 * text and polls the server until the owner changes; the process is kept in m_owners so that
 * EndOwners or the destructor can end it. Read runs a second, short-lived xclip that requests the
 * text from whichever program owns the selection.
 */
#include "xselection.h"

#include <QDeadlineTimer>

#include <X11/Xlib.h>

namespace {

constexpr int Timeout = 10000;

} // namespace

XSelection::XSelection(const QString &displayName, const QByteArray &name)
    : m_displayName(displayName), m_name(name)
{
    m_display = XOpenDisplay(displayName.toLatin1().constData());
    // False has the server create the atom if no program has used the name yet. Without a display
    // m_atom stays 0.
    if (m_display)
        m_atom = XInternAtom(m_display, name.constData(), False);
}

XSelection::~XSelection()
{
    EndOwners();
    if (m_display)
        XCloseDisplay(m_display);
}

QProcessEnvironment XSelection::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    return environment;
}

unsigned long XSelection::Owner() const
{
    return m_display ? XGetSelectionOwner(m_display, m_atom) : 0;
}

bool XSelection::HasOwner() const
{
    return Owner() != 0;
}

void XSelection::Clear() const
{
    if (!m_display)
        return;
    XSetSelectionOwner(m_display, m_atom, 0, CurrentTime);
    // Waits until the server has handled the request, so programs on other connections see the
    // change from here on.
    XSync(m_display, False);
}

bool XSelection::Offer(const QString &text, int answers, QString *error)
{
    if (!m_display) {
        *error = QStringLiteral("cannot open display %1").arg(m_displayName);
        return false;
    }
    // An earlier owner may still hold the selection; only a different, non-zero window counts as
    // the new xclip taking over.
    const unsigned long before = Owner();
    auto owner = std::make_unique<QProcess>();
    owner->setProcessEnvironment(Environment());
    // In the foreground, so that it can be ended here.
    QStringList arguments {QStringLiteral("-quiet"), QStringLiteral("-selection"), ClipName()};
    // Zero or less passes no limit on the number of requests.
    if (answers > 0)
        arguments << QStringLiteral("-loops") << QString::number(answers);
    owner->start(QStringLiteral("xclip"), arguments);
    if (!owner->waitForStarted(Timeout)) {
        *error = QStringLiteral("xclip did not start: %1").arg(owner->errorString());
        return false;
    }
    owner->write(text.toUtf8());
    // The end of input tells xclip that the text is complete.
    owner->closeWriteChannel();
    QProcess *const started = owner.get();
    // Stored before the wait, so that EndOwners also ends a process that never took the selection.
    // The raw pointer stays good, as only the unique_ptr moves.
    m_owners.push_back(std::move(owner));

    // It owns the selection once it has read all of its text.
    const QDeadlineTimer deadline(Timeout);
    while (!deadline.hasExpired() && started->state() == QProcess::Running) {
        const unsigned long now = Owner();
        if (now != 0 && now != before)
            return true;
        // More than a pause: with no event loop running, this call is what sends the buffered text
        // and notices an early exit.
        started->waitForFinished(20);
    }
    *error = QStringLiteral("xclip did not take the %1 selection: %2")
                 .arg(ClipName(), QString::fromLocal8Bit(started->readAllStandardError()));
    return false;
}

bool XSelection::Offering() const
{
    return !m_owners.empty() && m_owners.back()->state() != QProcess::NotRunning;
}

void XSelection::EndOwners()
{
    for (const auto &owner : m_owners) {
        if (owner->state() != QProcess::NotRunning) {
            owner->kill();
            owner->waitForFinished(Timeout);
        }
    }
    m_owners.clear();
}

bool XSelection::Read(QString *text, QString *error) const
{
    QProcess reader;
    reader.setProcessEnvironment(Environment());
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), ClipName()});
    // An owner that never answers would keep xclip waiting for ever.
    if (!reader.waitForFinished(Timeout)) {
        reader.kill();
        reader.waitForFinished(Timeout);
        *error = QStringLiteral("the owner of the %1 selection did not answer").arg(ClipName());
        return false;
    }
    // On failure only error is set; text keeps its old value.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *error = QStringLiteral("xclip could not read the %1 selection: %2")
                     .arg(ClipName(), QString::fromLocal8Bit(reader.readAllStandardError()));
        return false;
    }
    *text = QString::fromUtf8(reader.readAllStandardOutput());
    return true;
}
