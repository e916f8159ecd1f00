#ifndef HEADLESSNOTICE_H
#define HEADLESSNOTICE_H

#include "twidgetset.h"

#include <string>

class HeadlessForm;

// A notice in memory: its text and whether it shows. Its window closes it when it hides.
class HeadlessNotice : public TWSNotice
{
public:
    explicit HeadlessNotice(HeadlessForm &owner);
    ~HeadlessNotice() override;

    void Show(const std::string &text) override;
    bool Visible() const override { return m_visible; }

    // The user closes it (its button, or Esc).
    void Close() { m_visible = false; }
    const std::string &Text() const { return m_text; }
    HeadlessForm &Owner() const { return m_owner; }

private:
    HeadlessForm &m_owner;
    std::string m_text;
    bool m_visible = false;
};

#endif // HEADLESSNOTICE_H
