#include "headlessnotice.h"
#include "headlessform.h"

HeadlessNotice::HeadlessNotice(HeadlessForm &owner) : m_owner(owner)
{
    m_owner.Add(*this);
}

HeadlessNotice::~HeadlessNotice()
{
    m_owner.Remove(*this);
}

void HeadlessNotice::Show(const std::string &text)
{
    m_text = text;
    m_visible = true;
}
