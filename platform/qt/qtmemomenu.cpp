#include "qtmemomenu.h"
#include "qtmemo.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTextCursor>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

namespace {

// The action no longer does what Qt's text control or menu connected it to, but what.
template<class What> void Rewire(QAction *action, QObject *qtsReceiver, QtMemo &box, What what)
{
    QObject::disconnect(action, &QAction::triggered, qtsReceiver, nullptr);
    QObject::connect(action, &QAction::triggered, &box, what);
}

} // namespace

QMenu *QtMemoMenu::Create(QtMemo &box, const QPoint &position)
{
    QMenu *menu = box.createStandardContextMenu(position);
    QObject *control = box.findChild<QWidgetTextControl *>();
    const QTextCursor cursor = box.textCursor();
    const TMemo::TRequest cut {
        TMemoDoor::ContextMenu,
        {std::size_t(cursor.selectionStart()), std::size_t(cursor.selectionEnd())}};
    // The steps are known before they are taken: judging them changes nothing.
    const std::optional<TMemo::TRequest> undo = box.StepRequest(true);
    const std::optional<TMemo::TRequest> redo = box.StepRequest(false);
    const TMemo::TMenuRefusals refusals = box.Memo().RefusedMenuEntries(
        cut.Selection.From, cut.Selection.To, undo ? &*undo : nullptr, redo ? &*redo : nullptr);
    QtMemo *const target = &box;
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo")) {
            Rewire(action, control, box, [target] { target->Undo(); });
            action->setEnabled(undo && !refusals.Undo);
        } else if (name == QLatin1String("edit-redo")) {
            Rewire(action, control, box, [target] { target->Redo(); });
            action->setEnabled(redo && !refusals.Redo);
        } else if (name == QLatin1String("edit-cut")) {
            Rewire(action, control, box, [target, cut] {
                target->MakeSelectionWhole();
                QMimeData *data = target->SelectionData();
                if (target->Make(cut))
                    QGuiApplication::clipboard()->setMimeData(data);
                else
                    delete data;
            });
            action->setEnabled(action->isEnabled() && !refusals.Cut);
        } else if (name == QLatin1String("edit-delete")) {
            Rewire(action, control, box, [target, cut] { target->Make(cut); });
            action->setEnabled(action->isEnabled() && !refusals.Delete);
        } else if (QMenu *characters = action->menu()) {
            // The menu of Unicode control characters, each typed as one character.
            for (QAction *character : characters->actions()) {
                const QChar c = character->data().toChar();
                Rewire(character, characters, box, [target, c] {
                    const QTextCursor now = target->textCursor();
                    target->Make(
                        {TMemoDoor::ContextMenu,
                         {std::size_t(now.selectionStart()), std::size_t(now.selectionEnd())},
                         std::u16string(1, c.unicode())});
                });
            }
            action->setEnabled(!refusals.TypeCharacter);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}
