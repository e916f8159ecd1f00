/*
 * Makes the native label on construction and passes the caption straight to and from it, keeping
 * no copy here that could differ.
 */
#include "tlabel.h"
#include "tform.h"
#include "twidgetset.h"

TLabel::TLabel(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet)
    : TControl(owner, layout), m_handle(widgetSet.CreateLabel(*this, owner.Handle(), layout))
{
}

TLabel::~TLabel() = default;

std::string TLabel::Caption() const
{
    return m_handle->Caption();
}

void TLabel::SetCaption(const std::string &caption)
{
    m_handle->SetCaption(caption);
}

TWSControl &TLabel::Handle() const
{
    return *m_handle;
}
