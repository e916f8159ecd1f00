#include "qtmemokeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <iterator>

namespace {

using QtMemoKeys::Removes;

// Qt's editing key sequences, in the order its text control tries them.
struct KeyDoor
{
    QKeySequence::StandardKey key;
    Removes removes;
    char16_t types;
    bool cuts;
};

constexpr KeyDoor KeyDoors[] = {
    {QKeySequence::Cut, Removes::Selection, 0, true},
    {QKeySequence::Backspace, Removes::PreviousCharacter, 0, false},
    {QKeySequence::Delete, Removes::NextCharacter, 0, false},
    {QKeySequence::DeleteStartOfWord, Removes::PreviousWord, 0, false},
    {QKeySequence::DeleteEndOfWord, Removes::NextWord, 0, false},
    {QKeySequence::DeleteEndOfLine, Removes::EndOfLine, 0, false},
    {QKeySequence::DeleteCompleteLine, Removes::Line, 0, false},
    {QKeySequence::InsertLineSeparator, Removes::Selection, u'\u2028', false},
    {QKeySequence::InsertParagraphSeparator, Removes::Selection, u'\u2029', false},
};

// Whether Qt types this key's text into the box: the text of a key that is not a shortcut.
bool TypesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Format characters (zero-width joiners, direction marks) are typed with Ctrl+Shift on some
    // keyboards.
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate()
        || first == QLatin1Char('\t');
}

} // namespace

bool QtMemoKeys::EditOf(const QKeyEvent *event, Edit &edit)
{
    for (const KeyDoor &door : KeyDoors) {
        if (event->matches(door.key)) {
            edit = {door.removes, door.types ? QString(QChar(door.types)) : QString(), door.cuts,
                    false};
            return true;
        }
    }
    // Backspace with Shift, which Qt's text control takes as Backspace too.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        edit = {Removes::PreviousCharacter, {}, false, false};
        return true;
    }
    if (TypesText(event)) {
        edit = {Removes::Selection, event->text(), false, true};
        return true;
    }
    return false;
}
