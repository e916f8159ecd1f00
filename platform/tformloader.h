#ifndef TFORMLOADER_H
#define TFORMLOADER_H

#include <QStringList>
#include <QUiLoader>

class TForm;

// Builds an existing window from its layout, the Qt Designer file "<window class>.ui" found through
// Qt's search path "layouts" (the resources under ":/layouts"): position, client size, caption,
// controls, and the bindings of events to handlers by name (OnCreate = "FormCreate").
// Anything the layout asks for that cannot be honoured is an error, never a silent skip.
class TFormLoader : public QUiLoader
{
    Q_OBJECT

public:
    // Throws Exception on a missing (when RequireDerivedFormResource is on) or unreadable layout,
    // a control that cannot be made, a binding to a missing handler, or a control field of the
    // window that the layout does not fill.
    static void Load(TForm *form);

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override;

private:
    explicit TFormLoader(TForm *form);

    void BindControls();
    void BindEvents();

    TForm *m_form;
    bool m_formReturned = false;
    QStringList m_errors;
};

#endif // TFORMLOADER_H
