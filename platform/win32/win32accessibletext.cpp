#include "win32accessibletext.h"
#include "win32strings.h"

#include <objbase.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <vector>

namespace {

// The class of Windows' annotation service; MinGW-w64 declares it but defines it nowhere.
constexpr CLSID AccPropServices
    = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

struct Annotation
{
    HWND window;
    std::string name, description;
    long role;
};

// What waits for the first question, and whether it came.
std::vector<Annotation> &Waiting()
{
    static std::vector<Annotation> waiting;
    return waiting;
}
bool asked = false;

void Give(HWND window, const std::string &name, const std::string &description, long role)
{
    Microsoft::WRL::ComPtr<IAccPropServices> services;
    if (FAILED(CoCreateInstance(AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices,
                                reinterpret_cast<void **>(services.GetAddressOf()))))
        return;
    // An empty text leaves Windows' own (a label's caption, for instance). What Windows refuses
    // stays its own.
    const std::pair<const MSAAPROPID *, const std::string *> properties[]
        = {{&PROPID_ACC_NAME, &name}, {&PROPID_ACC_DESCRIPTION, &description}};
    for (const auto &[property, text] : properties) {
        if (!text->empty())
            services->SetHwndPropStr(window, DWORD(OBJID_CLIENT), CHILDID_SELF, *property,
                                     ToWide(*text).c_str());
    }
    if (role) {
        // Zeroed as VariantInit would (which would make OLE automation a start-up import).
        VARIANT value {};
        value.vt = VT_I4;
        value.lVal = role;
        services->SetHwndProp(window, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
    }
}

} // namespace

void Win32AccessibleText::Set(HWND window, const std::string &name, const std::string &description,
                              long role)
{
    if (asked)
        Give(window, name, description, role);
    else
        Waiting().push_back({window, name, description, role});
}

void Win32AccessibleText::Asked()
{
    if (asked)
        return;
    asked = true;
    // COM serves the annotations alone, so it starts here, on the windows' thread, and stays
    // until the process ends: annotations given later need it too.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<Annotation> waiting;
    waiting.swap(Waiting());
    for (const Annotation &annotation : waiting) {
        // A window destroyed meanwhile has no object to annotate.
        if (IsWindow(annotation.window))
            Give(annotation.window, annotation.name, annotation.description, annotation.role);
    }
}
