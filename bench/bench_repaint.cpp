// The cost of drawing the map, each figure against one copy of the stored 476 x 457 picture onto
// a raster surface the size of the window, measured side by side in the same run.

#include "ratio.h"
#include "tapplication.h"
#include "vorlix_server_unit.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QTest>

#include <cstdio>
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
    if (!QTest::qWaitForWindowExposed(Vorlix_Server_Form)) {
        std::fprintf(stderr, "the server window was never shown\n");
        return 1;
    }

    TImage *image = Vorlix_Server_Form->Image1;
    const QImage picture = image->Picture();
    // A surface like the window's backing store: same size, same pixel format.
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (QPaintDevice *store = Vorlix_Server_Form->backingStore()->paintDevice();
        store && store->devType() == QInternal::Image)
        format = static_cast<QImage *>(store)->format();
    QImage surface(Vorlix_Server_Form->size(), format);
    const auto copy = [&] {
        QPainter painter(&surface);
        painter.drawImage(21, 14, picture);
    };

    const Ratio repaint = MeasureRatio([&] { image->repaint(); }, copy);
    const Ratio plainQt = MeasureRatio([&] { PlainQtBoard(surface); }, copy);

    // The first drawing creates the picture: each call gets an image that has none yet, made
    // beforehand so that only the drawing is timed.
    const int firstRounds = 51, firstCalls = 4;
    std::vector<TImage *> blanks;
    for (int i = 0; i < (firstRounds + 1) * firstCalls; ++i) {
        blanks.push_back(new TImage(Vorlix_Server_Form));
        blanks.back()->setGeometry(image->geometry());
    }
    std::size_t next = 0;
    const auto first = [&] {
        Vorlix_Server_Form->Image1 = blanks.at(next++);
        VorlixMap->DisplayMap();
    };
    const Ratio firstDrawing = MeasureRatio(first, copy, firstRounds, firstCalls);
    Vorlix_Server_Form->Image1 = image;
    qDeleteAll(blanks);

    std::printf("one copy of the picture:           %8.1f us\n", repaint.referenceMicroseconds);
    std::printf("repaint of the image:              %8.1f us  %5.2fx the copy (goal: at most 5x)\n",
                repaint.measuredMicroseconds, repaint.value);
    std::printf("first drawing into the picture:    %8.1f us  %5.2fx the copy\n",
                firstDrawing.measuredMicroseconds, firstDrawing.value);
    std::printf("the same board, plain QPainter:    %8.1f us  %5.2fx the copy\n",
                plainQt.measuredMicroseconds, plainQt.value);
    return 0;
}
