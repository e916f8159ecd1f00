/*
 * Checks which pixels a canvas fill changes on an image it draws on through a pointer. Table rows
 * give the fill's corners and the rectangle expected to be coloured, and one test body compares
 * the whole surface with it. A separate test covers an image whose pixels are shared with a copy.
 */
#include "tcanvas.h"

#include <QtTest>

class tst_Canvas : public QObject
{
    Q_OBJECT

private slots:
    void fillRect_data();
    void fillRect();
    void sharedSurfaceIsCopiedFirst();
};

void tst_Canvas::fillRect_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    // An empty QRect contains no point, so rows that expect one require the surface to stay black.
    QTest::addColumn<QRect>("filled");

    // The surface is 10 x 8; a fill covers X1 <= x < X2 and Y1 <= y < Y2.
    QTest::newRow("inside") << 2 << 3 << 5 << 6 << QRect(QPoint(2, 3), QPoint(4, 5));
    QTest::newRow("one pixel") << 0 << 0 << 1 << 1 << QRect(0, 0, 1, 1);
    QTest::newRow("whole surface") << 0 << 0 << 10 << 8 << QRect(0, 0, 10, 8);
    QTest::newRow("over top-left") << -5 << -5 << 2 << 3 << QRect(0, 0, 2, 3);
    // Cut at the 10 x 8 surface, x keeps 8 and 9 and y keeps 6 and 7, which leaves 2 x 2 pixels.
    QTest::newRow("over bottom-right") << 8 << 6 << 20 << 20 << QRect(8, 6, 2, 2);
    QTest::newRow("wholly right") << 10 << 0 << 22 << 8 << QRect();
    QTest::newRow("wholly below") << 0 << 8 << 10 << 20 << QRect();
    QTest::newRow("wholly left") << -12 << 0 << 0 << 8 << QRect();
    QTest::newRow("empty") << 4 << 4 << 4 << 6 << QRect();
    QTest::newRow("inverted") << 6 << 6 << 2 << 2 << QRect();
}

void tst_Canvas::fillRect()
{
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(QRect, filled);

    QImage surface(10, 8, QImage::Format_RGB32);
    surface.fill(Qt::black);
    TCanvas canvas(&surface);
    // Three different channel values, so that swapped red and blue would show.
    canvas.Brush.Color = RGBToColor(140, 100, 60);
    canvas.FillRect(x1, y1, x2, y2);

    // Looking at every pixel also catches a fill that spills outside the expected rectangle.
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const QRgb expected = filled.contains(x, y) ? qRgb(140, 100, 60) : qRgb(0, 0, 0);
            QVERIFY2(surface.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
        }
    }
}

void tst_Canvas::sharedSurfaceIsCopiedFirst()
{
    // Whoever holds a copy of a picture keeps what it held when the canvas draws on.
    QImage surface(4, 4, QImage::Format_RGB32);
    surface.fill(Qt::black);
    TCanvas canvas(&surface);
    // Copying a QImage shares its pixel data until one side is modified, so a fill that wrote
    // without detaching would turn this copy white as well.
    const QImage copy = surface;
    canvas.Brush.Color = RGBToColor(255, 255, 255);
    canvas.FillRect(0, 0, 4, 4);
    QCOMPARE(surface.pixel(1, 1), qRgb(255, 255, 255));
    QCOMPARE(copy.pixel(1, 1), qRgb(0, 0, 0));
}

QTEST_APPLESS_MAIN(tst_Canvas)
#include "tst_canvas.moc"
