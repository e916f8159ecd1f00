#ifndef XSELECTION_H
#define XSELECTION_H

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

struct _XDisplay;

// One X selection as other programs use it: the clipboard ("CLIPBOARD"), the primary selection
// that a middle click pastes ("PRIMARY"), or the one a drag claims while it runs
// ("XdndSelection"). Text is offered and read through xclip, as small clipboard tools do.
class XSelection
{
public:
    XSelection(const QString &displayName, const QByteArray &name);
    ~XSelection();
    XSelection(const XSelection &) = delete;
    XSelection &operator=(const XSelection &) = delete;

    // Starts an owner of its own that offers text, answers that many requests for it (-1: any
    // number) and then exits; returns once it owns the selection.
    bool Offer(const QString &text, int answers, QString *error);
    // Whether the owner last started still runs.
    bool Offering() const;
    // Ends every owner started here.
    void EndOwners();

    bool HasOwner() const;
    // Leaves the selection without an owner, as when its owner exits.
    void Clear() const;
    // Asks the owner for the selection's text.
    bool Read(QString *text, QString *error) const;

private:
    unsigned long Owner() const;
    QProcessEnvironment Environment() const;
    // xclip's name of the selection.
    QString ClipName() const { return QString::fromLatin1(m_name).toLower(); }

    QString m_displayName;
    QByteArray m_name;
    _XDisplay *m_display = nullptr;
    unsigned long m_atom = 0;
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

#endif // XSELECTION_H
