// A seeded walk through the headless text box's doors (keys, cut, clear, paste, an input method's
// commit, drops, an assistive tool's writes), checked after every step as on every widget set
// (memowalk.h). VORLIX_WALK_SEED replays a walk, VORLIX_WALK_STEPS lengthens it.

#include "headlessmemo.h"
#include "headlesswidgetset.h"
#include "memowalk.h"
#include "tapplication.h"
#include "tmemo.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <iostream>
#include <random>

namespace {

class TWalk_Form;
TWalk_Form *Walk_Form = nullptr;

class TWalk_Form : public TForm
{
public:
    TMemo *Memo1 = nullptr;

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TWalk_Form");
        binder.Control("Memo1", Memo1);
    }
};

class Random
{
public:
    explicit Random(unsigned seed) : m_engine(seed) { }
    std::size_t Below(std::size_t n)
    {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_engine);
    }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    std::u16string Text(bool halves = true)
    {
        static const std::u16string pieces[]
            = {u"a", u"b ", u"\n", u"\U0001F600", u"\u00e9", u"xy\r\nz"};
        std::u16string text;
        for (std::size_t i = Below(4) + 1; i > 0; --i)
            text += pieces[Below(std::size(pieces))];
        if (halves && OneIn(12))
            text += char16_t(0xd83d);
        if (OneIn(10))
            text += std::u16string(3000 + Below(2100), u'L');
        return text;
    }

private:
    std::mt19937 m_engine;
};

} // namespace

TEST_CASE("a seeded walk through the headless box's doors keeps its rule after every step")
{
    auto set = std::make_unique<HeadlessWidgetSet>();
    set->layouts["TWalk_Form"] = Ui({Widget("TMemo", "Memo1", {Geometry(5, 5, 100, 80)})});
    TApplication application(std::move(set));
    application.CreateForm(Walk_Form);
    auto &box = static_cast<HeadlessMemo &>(Walk_Form->Memo1->Handle());
    std::vector<std::string> watched;
    TMemo::SetWatch([&](const std::string &report) { watched.push_back(report); });

    const unsigned seed = MemoWalk::Seed();
    const int steps = MemoWalk::Steps(20000);
    std::cout << "The walk's seed: " << seed << " (VORLIX_WALK_SEED=" << seed << " replays it), "
              << steps << " steps\n";
    Random random(seed);
    std::u16string clipboard;
    for (int step = 0; step < steps; ++step) {
        const std::u16string before = box.Units();
        const std::size_t size = before.size();
        bool copies = false;
        switch (random.Below(10)) {
        case 0:
            if (random.OneIn(10)) {
                std::u16string text = random.Text(false);
                if (random.OneIn(3))
                    text += u"\n" + std::u16string(6000, u'p');
                box.SetUnits(text);
                continue;
            }
            break;
        case 1:
            box.Select(random.Below(size + 1), random.Below(size + 1));
            break;
        case 2:
            box.Type(random.Text().substr(0, 2));
            break;
        case 3:
            random.OneIn(2) ? box.Backspace() : box.Delete();
            break;
        case 4:
            clipboard = box.Cut();
            copies = true;
            break;
        case 5:
            box.Clear();
            break;
        case 6:
            box.Paste(random.Text());
            break;
        case 7:
            box.Commit(random.Text().substr(0, 3));
            break;
        case 8:
            box.Drop(random.Below(size + 1), random.Text());
            break;
        default: {
            const std::size_t from = random.Below(size + 1);
            box.Write(from, random.OneIn(2) ? from : random.Below(size + 1), random.Text());
            break;
        }
        }
        const std::u16string &after = box.Units();
        CAPTURE(seed);
        CAPTURE(step);
        REQUIRE_MESSAGE(watched.empty(), (watched.empty() ? std::string() : watched.front()));
        const std::string wrong = MemoWalk::Wrong(before, after);
        REQUIRE_MESSAGE(wrong.empty(), wrong);
        const bool halfCut = copies && MemoWalk::HasLoneHalf(clipboard);
        REQUIRE_FALSE(halfCut);
    }
    TMemo::SetWatch({});
    Walk_Form = nullptr;
}
