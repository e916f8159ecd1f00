#ifndef STANDINWIDGETSET_H
#define STANDINWIDGETSET_H

#include "linerule.h"
#include "twidgetset.h"

#include <deque>
#include <map>

// A widget set with no desktop behind it: it keeps what the core asks of it, so that tests can see
// the core's rules at work.
class StandInWidgetSet : public TWidgetSet
{
public:
    struct Form : TWSForm
    {
        void SetBounds(const TRect &b) override { bounds = b; }
        void SetCaption(const std::string &c) override { caption = c; }
        void Show() override
        {
            visible = true;
            ++shown;
        }
        void Hide() override { visible = false; }
        bool Visible() const override { return visible; }
        void Repaint() override { ++repaints; }
        void SetTabOrder(const std::vector<TWSControl *> &order) override { tabOrder = order; }

        TRect bounds;
        std::string caption;
        bool visible = false;
        int shown = 0;
        int repaints = 0;
        std::vector<TWSControl *> tabOrder;
    };
    // What a screen reader would be told of a control.
    struct Accessible
    {
        std::string accessibleName, accessibleDescription;
    };
    template<class Native> struct Control : Native, Accessible
    {
        void SetAccessibleText(const std::string &n, const std::string &d) override
        {
            accessibleName = n;
            accessibleDescription = d;
        }
    };
    struct Image : Control<TWSImage>
    {
        void Invalidate() override { ++invalidated; }
        int invalidated = 0;
    };
    struct Label : Control<TWSLabel>
    {
        void SetCaption(const std::string &c) override { caption = c; }
        std::string Caption() const override { return caption; }
        std::string caption;
    };
    struct Memo : Control<TWSMemo>
    {
        void Append(const std::string &t) override { text += t; }
        std::string Text() const override { return text; }
        TMemoLines Lines(std::size_t from, std::size_t to) const override
        {
            const LineRule::TSpan lines = LineRule::LinesAround(units, from, to);
            return {lines.From, units.substr(lines.From, lines.To - lines.From)};
        }
        // What Append writes, and the units the user's edits are judged on.
        std::string text;
        std::u16string units;
    };

    void Initialize(const std::string &desktopFileName) override
    {
        initialized = true;
        givenDesktopFileName = desktopFileName;
    }
    std::optional<TXmlElement> LoadLayout(const std::string &className) override
    {
        const auto layout = layouts.find(className);
        if (layout == layouts.end())
            return std::nullopt;
        return layout->second;
    }
    std::unique_ptr<TWSForm> CreateForm(TForm &) override { return std::make_unique<Form>(); }
    std::unique_ptr<TWSImage> CreateImage(TImage &, TWSForm &, const TControlLayout &) override
    {
        return std::make_unique<Image>();
    }
    std::unique_ptr<TWSLabel> CreateLabel(TLabel &, TWSForm &, const TControlLayout &l) override
    {
        auto label = std::make_unique<Label>();
        label->caption = l.Caption;
        return label;
    }
    std::unique_ptr<TWSMemo> CreateMemo(TMemo &, TWSForm &, const TControlLayout &) override
    {
        return std::make_unique<Memo>();
    }
    // The loop runs what was posted, until it is told to end.
    void Run() override
    {
        running = true;
        while (running && !posted.empty()) {
            auto action = std::move(posted.front());
            posted.pop_front();
            action();
        }
    }
    void Terminate() override
    {
        running = false;
        ++terminated;
    }
    void Post(std::function<void()> action) override { posted.push_back(std::move(action)); }
    void ShowError(const std::string &message) override { errors.push_back(message); }
    // Groups of three, as an English locale writes them.
    std::string FormatCount(std::size_t count) const override
    {
        const std::string digits = std::to_string(count);
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return grouped;
    }

    // The command line CreateWidgetSet was given.
    std::vector<std::string> arguments;
    std::map<std::string, TXmlElement> layouts;
    std::deque<std::function<void()>> posted;
    std::vector<std::string> errors;
    bool initialized = false;
    std::string givenDesktopFileName;
    bool running = false;
    int terminated = 0;
};

#endif // STANDINWIDGETSET_H
