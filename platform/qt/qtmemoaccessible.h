#ifndef QTMEMOACCESSIBLE_H
#define QTMEMOACCESSIBLE_H

#include <QAccessibleWidget>

class QtMemo;

// What assistive technology (screen readers, dictation tools) sees of the text box and writes into
// it. Qt's own interface for a plain text edit writes straight into the document; every write
// through this one is put to the box's line rule first, as the user's edits are, and a refused
// write changes nothing.
class QtMemoAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface
{
public:
    explicit QtMemoAccessible(QtMemo *memo);

    // Makes Qt use this interface for every text box. Only the first call installs it.
    static void InstallFactory();

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // Reading.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Writing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QtMemo *Memo() const;
};

#endif // QTMEMOACCESSIBLE_H
