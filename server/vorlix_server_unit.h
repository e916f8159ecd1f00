#ifndef VORLIX_SERVER_UNIT_H
#define VORLIX_SERVER_UNIT_H

#include "tform.h"
#include "timage.h"
#include "tpoint.h"

#include <cstdint>
#include <vector>

// The server's map of cells.
class T2DDescMap
{
public:
    T2DDescMap(std::int32_t X, std::int32_t Y, std::int32_t ASeed);

    void Generate();
    // Paints the checkerboard on the server window's image.
    void DisplayMap();

    std::vector<std::vector<std::uint8_t>> Map;
    TPoint UpperLeftPos;
    std::int32_t FSeed = 0;
};

// The main window: its image shows the map as a grey checkerboard.
class TVorlix_Server_Form : public TForm
{
public:
    TImage *Image1 = nullptr;

    void FormCreate(TObject *Sender);
    void Image1Paint(TObject *Sender);

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TVorlix_Server_Form");
        binder.Control("Image1", Image1);
        binder.Handler("FormCreate", this, &TVorlix_Server_Form::FormCreate);
        binder.Handler("Image1Paint", this, &TVorlix_Server_Form::Image1Paint);
    }
};

extern TVorlix_Server_Form *Vorlix_Server_Form;
extern T2DDescMap *VorlixMap;

#endif // VORLIX_SERVER_UNIT_H
