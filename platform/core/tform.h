#ifndef TFORM_H
#define TFORM_H

#include "tcontrol.h"
#include "tobject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TWSForm;

// What a window class makes known by name to its layout: its class name (which names the layout),
// the fields that hold its controls, and its handlers.
class TFormBinder
{
public:
    struct Field
    {
        std::string Name;
        std::string Kind;
        // Stores the control in the field; false if it is not of the field's kind.
        std::function<bool(TControl *)> Store;
    };

    void Class(std::string name) { ClassName = std::move(name); }
    template<class C> void Control(std::string name, C *&field)
    {
        Fields.push_back({std::move(name), C::Kind, [&field](TControl *control) {
                              field = dynamic_cast<C *>(control);
                              return field != nullptr;
                          }});
    }
    template<class F> void Handler(std::string name, F *form, void (F::*handler)(TObject *))
    {
        Handlers.push_back(
            {std::move(name), [form, handler](TObject *Sender) { (form->*handler)(Sender); }});
    }

    std::string ClassName;
    std::vector<Field> Fields;
    std::vector<std::pair<std::string, TNotifyEvent>> Handlers;
};

// A window built from its layout by TApplication::CreateForm. Closing it hides it; the application
// ends when its main window closes.
class TForm : public TObject
{
public:
    TForm();
    ~TForm() override;

    // Makes the window visible, in front and active; while the window is still being built, this
    // takes effect as soon as its construction completes.
    void Show();
    void Hide();
    bool Visible() const;
    // Closes the window as the user does.
    void Close();
    // Paints at once what needs painting.
    void Repaint();

    // The window's name and caption, as its layout gives them.
    std::string Name;
    std::string Caption;
    TNotifyEvent OnCreate;

    // Called when the user or the desktop closes the window: OnClosed is told where it is set
    // (the main window's ends the program), else the window hides.
    void CloseRequested();
    std::function<void()> OnClosed;

    // Called by the widget set, for each window shown or hidden, when the desktop changes under
    // it: a monitor added, removed or resized, or a work area changed. The window is placed by
    // the rule it opened by (reachable.h), from where it stands now: while its whole title bar
    // lies on the desktop it stays; else it moves the least that brings the title bar back.
    void DesktopChanged();

    TWSForm &Handle() const { return *m_handle; }
    const std::vector<std::unique_ptr<TControl>> &Controls() const { return m_controls; }
    TControl *FindControl(std::string_view name) const;

protected:
    // Makes the window's class, controls and handlers known to its layout.
    virtual void Bind(TFormBinder &binder) = 0;

private:
    friend class TApplication;
    friend class TFormBuilder;

    // Declared first, so that the controls, which live inside the window, go before it.
    std::unique_ptr<TWSForm> m_handle;
    std::vector<std::unique_ptr<TControl>> m_controls;
    bool m_building = true;
    bool m_showWhenBuilt = false;
};

#endif // TFORM_H
