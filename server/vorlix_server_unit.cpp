/*
 * Fills a grid of 100 by 100 random cells when the main window is created, and paints a grey
 * checkerboard on its image then and at each repaint.
 */
#include "vorlix_server_unit.h"
#include "random.h"
#include "tcanvas.h"

TVorlix_Server_Form *Vorlix_Server_Form = nullptr;
T2DDescMap *VorlixMap = nullptr;

T2DDescMap::T2DDescMap(std::int32_t X, std::int32_t Y, std::int32_t ASeed)
{
    UpperLeftPos.X = X;
    UpperLeftPos.Y = Y;
    FSeed = ASeed;
    Generate();
}

void T2DDescMap::Generate() { }

void T2DDescMap::DisplayMap()
{
    for (int I = 0; I <= 99; ++I) {
        for (int J = 0; J <= 99; ++J) {
            // Neighbouring cells differ in parity: 0, 0 gets 140 and 0, 1 gets 100. The last
            // square ends at pixel 12 * 99 + 12 = 1200.
            const std::uint8_t shade = (I + J) % 2 == 0 ? 140 : 100;
            Vorlix_Server_Form->Image1->Canvas()->Brush.Color = RGBToColor(shade, shade, shade);
            Vorlix_Server_Form->Image1->Canvas()->FillRect(12 * I, 12 * J, 12 * I + 12,
                                                           12 * J + 12);
        }
    }
}

void TVorlix_Server_Form::FormCreate(TObject * /*Sender*/)
{
    // Image1Paint uses this pointer, so it must be set before the first paint.
    VorlixMap = new T2DDescMap(0, 0, 123);
    VorlixMap->Map.resize(100);
    for (int I = 0; I <= 99; ++I)
        VorlixMap->Map[I].resize(100);
    for (int I = 0; I <= 99; ++I) {
        for (int J = 0; J <= 99; ++J)
            VorlixMap->Map[I][J] = static_cast<std::uint8_t>(Random(8));
    }
    VorlixMap->DisplayMap();
}

void TVorlix_Server_Form::Image1Paint(TObject * /*Sender*/)
{
    VorlixMap->DisplayMap();
}
