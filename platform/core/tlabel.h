#ifndef TLABEL_H
#define TLABEL_H

#include "tcontrol.h"

#include <memory>
#include <string>

class TWidgetSet;
class TWSLabel;

// A label with a background colour of its own: it neither shows the window through it nor
// follows a change of the window's colour.
class TLabel : public TControl
{
public:
    static constexpr const char *Kind = "TLabel";

    TLabel(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet);
    ~TLabel() override;

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    TWSControl &Handle() const override;

private:
    std::unique_ptr<TWSLabel> m_handle;
};

#endif // TLABEL_H
