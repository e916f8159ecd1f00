#ifndef TIMAGE_H
#define TIMAGE_H

#include "tbitmap.h"
#include "tcanvas.h"
#include "tcomposition.h"
#include "tcontrol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TWidgetSet;
class TWSImage;

// An image control: keeps a picture, draws it unscaled at its top-left corner on every repaint and
// then raises OnPaint.
//
// The road of a repaint: the desktop asks for one -> the widget set hands the image the pixels to
// paint (see TWSImage: the window's own, a buffer, or a band of rows at a time) -> while
// OnPaint's handler runs, their canvas is the one Canvas() gives, and notes each fill -> after it
// (or its failure) each pixel is written once, from the last fill covering it or else from the
// picture -> the window, or the buffer, goes to the screen. Outside a repaint Canvas() gives the
// picture's canvas: the first drawing on it makes the picture and asks for a repaint to show it;
// what is drawn on it is noted and drawn into the picture when its pixels are next needed.
class TImage : public TControl
{
public:
    static constexpr const char *Kind = "TImage";

    TImage(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet);
    ~TImage() override;

    // Where drawing goes now: the paint buffer while OnPaint runs, the picture otherwise.
    TCanvas *Canvas() { return m_activeCanvas; }

    // Empty until something was drawn outside OnPaint.
    const TBitmap &Picture() const;

    TNotifyEvent OnPaint;

    TWSControl &Handle() const override;

    // For the widget set (twidgetset.h's TWSImage says when to call which). Whether the picture
    // covers the whole control, which then needs no background under it.
    bool PictureCovers(int width, int height) const;
    // Paints a repaint's buffer: the picture, then what OnPaint draws. A buffer that the picture
    // does not cover is cleared to transparent first. Without a picture, nothing is painted and
    // OnPaint is not raised.
    void Paint(const TSurface &buffer);
    // The same on pixels that already show what lies under the control (a window's backing store,
    // its damaged area alone): where the picture does not reach, they keep what they show.
    void PaintOver(const TSurface &surface);
    // Paint's drawing for a desktop that keeps no raster of the control's size: OnPaint runs
    // once, and then rows first <= y < last of a width x height buffer are composed a band at a
    // time into band (band.Height rows of width pixels), each band handed to show(top, rows)
    // before the next. For a picture that covers width x height (PictureCovers).
    void PaintBands(int width, int height, int first, int last, const TSurface &band,
                    const std::function<void(int top, int rows)> &show);

private:
    // Paints the picture and then what OnPaint draws; where the picture does not reach, the
    // surface is cleared or keeps what it shows.
    void PaintSurface(const TSurface &surface, bool clearAround);
    // Runs OnPaint on the paint canvas, reporting its failure.
    void RaisePaint();
    // Draws what was drawn on the picture's canvas since into the picture.
    void CommitPicture() const;

    // Something is about to be drawn on the picture: makes it at the control's size if there is
    // none yet, and asks for one repaint, which shows whatever is drawn until then.
    void PictureAboutToChange();

    // Drawing on the picture is noted by its canvas and drawn into it when its pixels are needed:
    // at the next repaint, or when someone looks at it.
    mutable TBitmap m_picture;
    // Without a surface until the next drawing after a repaint.
    mutable TCanvas m_pictureCanvas;
    mutable TComposition m_composition;
    TCanvas m_paintCanvas;
    // Where a banded repaint's handler notes more fills than the canvas holds: the whole buffer,
    // only then and only for that repaint.
    std::vector<std::uint32_t> m_spill;
    TCanvas *m_activeCanvas = &m_pictureCanvas;
    std::string m_reportedFailure;
    std::unique_ptr<TWSImage> m_handle;
};

#endif // TIMAGE_H
