#include "win32accessibletext.h"
#include "win32strings.h"

#include <oleacc.h>
#include <wrl/client.h>

namespace {

// The class of Windows' annotation service; MinGW-w64 declares it but defines it nowhere.
constexpr CLSID AccPropServices
    = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

} // namespace

void Win32AccessibleText::Set(HWND window, const std::string &name, const std::string &description,
                              long role)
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
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = role;
        services->SetHwndProp(window, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
    }
}
