// The cost of drawing the map, each figure against one copy of the stored 476 x 457 picture onto
// a raster surface the size of the window, measured side by side in the same run.

#include "qtnative.h"
#include "ratio.h"
#include "tapplication.h"
#include "vorlix_server_unit.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// What a plain Qt program does for the same board: a QPainter fill per square.
void PlainQtBoard(QImage &surface)
{
    QPainter painter(&surface);
    painter.setClipRect(QRect(21, 14, 476, 457));
    for (int I = 0; I <= 99; ++I) {
        for (int J = 0; J <= 99; ++J) {
            const int shade = (I + J) % 2 == 0 ? 140 : 100;
            painter.fillRect(21 + 12 * I, 14 + 12 * J, 12, 12, QColor(shade, shade, shade));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Vorlix_Server_Form);
    Vorlix_Server_Form->Show();
    QtForm *const window = Native(Vorlix_Server_Form);
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the server window was never shown\n");
        return 1;
    }

    TImage *image = Vorlix_Server_Form->Image1;
    QtImage *const widget = Native(image);
    // The stored picture, as the image on the screen shows it.
    const TBitmap &bitmap = image->Picture();
    const std::vector<std::uint32_t> whole = bitmap.Whole();
    const QImage picture = QImage(reinterpret_cast<const uchar *>(whole.data()), bitmap.Width,
                                  bitmap.Height, bitmap.Width * 4, QImage::Format_RGB32)
                               .copy();
    // A surface like the window's backing store: same size, same pixel format.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (QPaintDevice *store = window->backingStore()->paintDevice();
        store && store->devType() == QInternal::Image)
        format = static_cast<QImage *>(store)->format();
    QImage surface(window->size(), format);
    const auto copy = [&] {
        QPainter painter(&surface);
        painter.drawImage(21, 14, picture);
    };

    // As the event loop repaints it: paintEvent hands the image the backing store's pixels where
    // they are a raster image (here, and on xcb), which it paints in place: the picture copied,
    // then OnPaint's 10,000 fills.
    const Ratio repaint = MeasureRatio([&] { widget->repaint(); }, copy);
    if (widget->LastRoad() != QtImage::Road::InPlace)
        std::fprintf(stderr, "the repaint did not paint the backing store in place\n");
    // The road where the backing store is no raster image: the same into a buffer of the image's
    // size, which then goes to the backing store in one more copy.
    QImage buffer(widget->size(), QImage::Format_RGB32);
    const auto throughBuffer = [&] {
        image->Paint({buffer.bits(), buffer.width(), buffer.height(), buffer.bytesPerLine()});
        QPainter painter(&surface);
        painter.drawImage(21, 14, buffer);
    };
    const Ratio buffered = MeasureRatio(throughBuffer, copy);

    // Where a repaint's time goes: the core's part alone (no Qt repaint), onto the same pixels as
    // the repaint, with and without the paint handler; and the handler's 10,000 brush changes and
    // fills onto a surface that none of them reaches.
    const qsizetype stride = surface.bytesPerLine();
    const TSurface inPlace {surface.bits() + 14 * stride + 21 * 4, 476, 457, stride};
    const TSurface nowhere {surface.bits(), 0, 0, stride};
    const TNotifyEvent handler = image->OnPaint;
    const Ratio core = MeasureRatio([&] { image->PaintOver(inPlace); }, copy);
    const Ratio pictureOnly = MeasureRatio(
        [&] {
            image->OnPaint = nullptr;
            image->PaintOver(inPlace);
            image->OnPaint = handler;
        },
        copy);
    const Ratio fillsMissing = MeasureRatio([&] { image->PaintOver(nowhere); }, copy);
    const Ratio plainQt = MeasureRatio([&] { PlainQtBoard(surface); }, copy);

    // The first drawing creates the picture: each call gets an image that has none yet, made
    // beforehand (at the place and size of the window's image) so that only the drawing is timed.
    const int firstRounds = 51, firstCalls = 4;
    TControlLayout layout;
    layout.Kind = TImage::Kind;
    layout.Name = image->Name;
    layout.Bounds = image->Bounds;
    std::vector<std::unique_ptr<TImage>> blanks;
    for (int i = 0; i < (firstRounds + 1) * firstCalls; ++i)
        blanks.push_back(
            std::make_unique<TImage>(*Vorlix_Server_Form, layout, Application->WidgetSet()));
    std::size_t next = 0;
    const auto first = [&] {
        Vorlix_Server_Form->Image1 = blanks.at(next++).get();
        VorlixMap->DisplayMap();
    };
    const Ratio firstDrawing = MeasureRatio(first, copy, firstRounds, firstCalls);
    Vorlix_Server_Form->Image1 = image;
    blanks.clear();

    std::printf("one copy of the picture:           %8.1f us\n", repaint.referenceMicroseconds);
    std::printf(
        "repaint of the image:              %8.1f us  %5.2fx the copy (goal: at most 1.8x)\n",
        repaint.measuredMicroseconds, repaint.value);
    std::printf("the same through a paint buffer:   %8.1f us  %5.2fx the copy\n",
                buffered.measuredMicroseconds, buffered.value);
    std::printf("  the core's part of the repaint:  %8.1f us  %5.2fx the copy\n",
                core.measuredMicroseconds, core.value);
    std::printf("    the picture copied alone:      %8.1f us  %5.2fx the copy\n",
                pictureOnly.measuredMicroseconds, pictureOnly.value);
    std::printf("    the 10,000 fills, none drawn:  %8.1f us  %5.2fx the copy\n",
                fillsMissing.measuredMicroseconds, fillsMissing.value);
    std::printf("first drawing into the picture:    %8.1f us  %5.2fx the copy\n",
                firstDrawing.measuredMicroseconds, firstDrawing.value);
    std::printf("the same board, plain QPainter:    %8.1f us  %5.2fx the copy\n",
                plainQt.measuredMicroseconds, plainQt.value);
    return 0;
}
