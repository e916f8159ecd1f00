#ifndef WIN32IMAGEROWS_H
#define WIN32IMAGEROWS_H

#include <utility>
#include <vector>

// Where the rows of the image's paint buffer land on the screen when StretchBlt stretches the
// buffer to the control's height, and whether bands of those rows, stretched one at a time, land
// on the same rows. At a whole scale each row becomes the same number of the screen's rows. At
// another scale (150 %: two rows become three) rows are dealt out unevenly, as GDI's nearest
// neighbour chooses: GDI is asked once how it stretches the whole buffer and how it stretches
// each band, and the bands are used only where they give every row of the screen the same row
// of the buffer.
class Win32ImageRows
{
public:
    // Plans bands of band rows for a buffer of rows rows shown on deviceRows rows of the screen.
    // Asks GDI only when one of them changed.
    void Plan(int rows, int deviceRows, int band);

    // Whether the bands, each stretched on its own, show what the whole buffer stretched at once
    // shows.
    bool Banded() const { return m_banded; }
    // The first of the screen's rows that shows row (0 <= row <= rows; rows gives deviceRows).
    int DeviceRow(int row) const;
    // The buffer's rows first <= row < last, in whole bands from first, that show the screen's
    // rows top <= y < bottom. Only where Banded().
    std::pair<int, int> Rows(int top, int bottom) const;

private:
    int m_rows = 0;
    int m_deviceRows = 0;
    int m_band = 0;
    bool m_banded = false;
    // At a scale that is not whole, the buffer's row that each of the screen's rows shows when the
    // whole buffer is stretched; empty at a whole scale.
    std::vector<int> m_shown;
};

#endif // WIN32IMAGEROWS_H
