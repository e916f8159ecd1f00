#include "tmemo.h"
#include "tform.h"
#include "twidgetset.h"

TMemo::TMemo(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet)
    : TControl(owner, layout), m_handle(widgetSet.CreateMemo(*this, owner.Handle(), layout))
{
}

TMemo::~TMemo() = default;

void TMemo::Append(const std::string &text)
{
    m_handle->Append(text);
}

std::string TMemo::Text() const
{
    return m_handle->Text();
}

TWSControl &TMemo::Handle() const
{
    return *m_handle;
}
