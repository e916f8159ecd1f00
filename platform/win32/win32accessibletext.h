#ifndef WIN32ACCESSIBLETEXT_H
#define WIN32ACCESSIBLETEXT_H

#include <windows.h>

#include <string>

// What a screen reader says of a control: kept, and given to Windows' standard accessible object
// of the control's window as its name and description (Dynamic Annotation), where Windows offers
// that.
class Win32AccessibleText
{
public:
    // role, where not 0, replaces the role of the window's standard object (ROLE_SYSTEM_...).
    void Set(HWND window, const std::string &name, const std::string &description, long role = 0);

    const std::string &Name() const { return m_name; }
    const std::string &Description() const { return m_description; }
    // Whether Windows took them.
    bool Annotated() const { return m_annotated; }

private:
    std::string m_name;
    std::string m_description;
    bool m_annotated = false;
};

#endif // WIN32ACCESSIBLETEXT_H
