#include "qtnotice.h"
#include "qtstrings.h"

#include <QEvent>
#include <QMessageBox>

QtNotice::QtNotice(QWidget *owner) : m_owner(owner)
{
    m_box = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, owner);
    // The user can still move, close and type into its window while it shows.
    m_box->setWindowModality(Qt::NonModal);
    owner->installEventFilter(this);
}

QtNotice::~QtNotice()
{
    delete m_box;
}

void QtNotice::Show(const std::string &text)
{
    if (!m_box)
        return;
    m_box->setWindowTitle(m_owner ? m_owner->windowTitle() : QString());
    m_box->setText(ToQString(text));
    m_box->show();
}

bool QtNotice::Visible() const
{
    return m_box && m_box->isVisible();
}

bool QtNotice::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the window (which hides it) closes its notice.
    if (watched == m_owner && event->type() == QEvent::Hide && m_box)
        m_box->close();
    return QObject::eventFilter(watched, event);
}
