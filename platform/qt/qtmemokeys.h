#ifndef QTMEMOKEYS_H
#define QTMEMOKEYS_H

#include <QString>

class QKeyEvent;

// The keys that change a text box's text, as Qt's own text control would take them: each of Qt's
// editing key sequences with what it takes away, and what it types. See docs/text-box.md.
namespace QtMemoKeys {

// What an editing key takes away where the selection is empty.
enum class Removes {
    Selection, // only the selection (cut, or a key that types)
    PreviousCharacter, // Backspace: the core finds the character
    NextCharacter, // Delete
    PreviousWord,
    NextWord,
    EndOfLine, // to the line's end, or its line break at the end
    Line, // the whole line
};

struct Edit
{
    Removes removes = Removes::Selection;
    // What it types over what it takes away.
    QString types;
    // Cut: what goes is put on the clipboard.
    bool cuts = false;
    // Typing a character, which joins the step of undo before it.
    bool typing = false;
};

// What the key does to the text, or false where it changes nothing (a move, a copy, a paste, whose
// text is checked where it arrives, or a shortcut).
bool EditOf(const QKeyEvent *event, Edit &edit);

} // namespace QtMemoKeys

#endif // QTMEMOKEYS_H
