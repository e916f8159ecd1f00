#ifndef WIN32WINDOWOBJECT_H
#define WIN32WINDOWOBJECT_H

#include <windows.h>

// The program's object behind a window: one of its own windows (a form, an image, the post
// window) or one of Windows' controls it made (a label, a text box). One key leads from a window
// to its object, a window property set by Attach; one procedure hands the window's messages to
// the object (OnMessage), inside the one guard: a failure must not unwind through Windows' own
// frames, and is reported to the user there. The controls the program subclasses forward into
// that procedure.
class Win32WindowObject
{
public:
    virtual ~Win32WindowObject() = default;

    // The object of T (any object by default) attached to window, or null.
    template<class T = Win32WindowObject> static T *From(HWND window)
    {
        return dynamic_cast<T *>(Attached(window));
    }

    // The window procedure of the program's own classes. CreateWindowExW's last argument is the
    // window's object (a Win32WindowObject *), attached from WM_NCCREATE on.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The scale of one of these windows, the one its object keeps; Windows' for another window.
    static UINT DpiOf(HWND window);
    // The scale the object's window is drawn at.
    virtual UINT Dpi() const;

protected:
    // Learns its window, and makes it the window's object.
    void Attach(HWND window);
    // The same for one of Windows' controls, whose messages it then handles (OnMessage) before
    // the control does.
    void Subclass(HWND window);
    // Lets go of its window as it goes, before destroying it: the messages of the window's
    // destruction get Windows' own handling.
    void Detach();
    // Handles a message of its window; by default as Windows does.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;

private:
    static Win32WindowObject *Attached(HWND window);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR);

    bool m_subclassed = false;
};

#endif // WIN32WINDOWOBJECT_H
