#ifndef QTWIDGETSET_H
#define QTWIDGETSET_H

#include "twidgetset.h"

#include <memory>

class QApplication;
class QObject;
class QtTranslations;

// The widget set over Qt 6 Widgets.
class QtWidgetSet : public TWidgetSet
{
public:
    // Starts Qt for the program, or uses the QApplication that already runs (as in tests).
    QtWidgetSet(int &argc, char **argv);
    ~QtWidgetSet() override;

    void Initialize(const std::string &desktopFileName) override;
    std::optional<std::string> LayoutBytes(const std::string &className) override;
    std::unique_ptr<TWSForm> CreateForm(TForm &form) override;
    std::unique_ptr<TWSImage> CreateImage(TImage &image, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSLabel> CreateLabel(TLabel &label, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSMemo> CreateMemo(TMemo &memo, TWSForm &parent,
                                        const TControlLayout &layout) override;
    std::unique_ptr<TWSNotice> CreateNotice(TWSForm &owner) override;
    void Beep() override;
    void Run() override;
    void Terminate() override;
    void Post(std::function<void()> action) override;
    void ShowError(const std::string &message) override;
    std::string FormatCount(std::size_t count) const override;
    std::string Text(TText text) const override;

private:
    std::unique_ptr<QApplication> m_ownedApplication;
    // The receiver of posted actions, which go with it; made once Qt runs.
    std::unique_ptr<QObject> m_postContext;
    // The user's language for Qt's texts and the program's, loaded once Qt runs.
    std::unique_ptr<QtTranslations> m_translations;
    // Terminate() calls so far: an action runs only where none came after it was posted.
    unsigned m_terminations = 0;
};

#endif // QTWIDGETSET_H
