#ifndef TMEMO_H
#define TMEMO_H

#include "linerule.h"
#include "tcontrol.h"

#include <memory>
#include <string>

class TWidgetSet;
class TWSMemo;

// A multi-line text box that the user may type in. No edit by the user may leave a line longer
// than MaxLineLength characters (see linerule.h); programs may write lines of any length.
class TMemo : public TControl
{
public:
    static constexpr const char *Kind = "TMemo";
    static constexpr std::size_t MaxLineLength = LineRule::MaxLineLength;

    TMemo(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet);
    ~TMemo() override;

    // Adds text at the end, wherever the user's cursor is.
    void Append(const std::string &text);
    std::string Text() const;

    TWSControl &Handle() const override;

private:
    std::unique_ptr<TWSMemo> m_handle;
};

#endif // TMEMO_H
