#include "boardcheck.h"
#include "testsupport.h"
#include "vorlix_server_unit.h"

#include <QtTest>

#include <array>
#include <cstring>
#include <memory>

namespace {

// A picture as a QImage of its own.
QImage PictureImage(const TBitmap &picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y)
        std::memcpy(image.scanLine(y), picture.Row(y), std::size_t(picture.Width) * 4);
    return image;
}

} // namespace

// The server window is built once per process: the map draws the first outputs of the
// process-wide generator, as it does in the program.
class tst_Server : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void drawnWhileBeingBuilt();
    void mapValues();
    void descriptorFields();
    void descriptorConstruction_data();
    void descriptorConstruction();
    void windowFromLayout();
    void boardPixels_data();
    void boardPixels();
    void repaintDrawsBoardAgain();
    void enlargingMovesNothing();
    void applicationIcon();

private:
    static QImage renderWindow() { return RenderWindow(Native(Vorlix_Server_Form)); }

    std::unique_ptr<TestApplication> m_application;
};

void tst_Server::initTestCase()
{
    FailOnUnexpectedWarnings();
    m_application = std::make_unique<TestApplication>();
    Application->Initialize();
    Application->CreateForm(Vorlix_Server_Form);
    QVERIFY(m_application->Reports.isEmpty());
}

void tst_Server::cleanupTestCase()
{
    m_application.reset();
}

void tst_Server::drawnWhileBeingBuilt()
{
    // The creation handler drew through the global before the window was ever shown, so the
    // stored picture already holds the board.
    QVERIFY(!Native(Vorlix_Server_Form)->isVisible());
    const TBitmap &picture = Vorlix_Server_Form->Image1->Picture();
    QCOMPARE(QSize(picture.Width, picture.Height), QSize(476, 457));
    QString where;
    QVERIFY2(ShowsBoard(PictureImage(picture), &where), qPrintable(where));
}

void tst_Server::mapValues()
{
    QVERIFY(VorlixMap);
    const auto &map = VorlixMap->Map;
    QCOMPARE(map.size(), 100u);
    std::array<int, 8> counts {};
    int sum = 0;
    for (const auto &row : map) {
        QCOMPARE(row.size(), 100u);
        for (const std::uint8_t value : row) {
            QVERIFY(value <= 7);
            ++counts[value];
            sum += value;
        }
    }
    const std::vector<std::uint8_t> firstValues(map[0].begin(), map[0].begin() + 12);
    QCOMPARE(firstValues, (std::vector<std::uint8_t> {4, 4, 5, 6, 4, 6, 4, 6, 3, 4, 5, 3}));
    QCOMPARE(sum, 35018);
    QCOMPARE(counts, (std::array<int, 8> {1252, 1230, 1295, 1233, 1254, 1220, 1229, 1287}));
}

void tst_Server::descriptorFields()
{
    QCOMPARE(VorlixMap->UpperLeftPos.X, 0);
    QCOMPARE(VorlixMap->UpperLeftPos.Y, 0);
    QCOMPARE(VorlixMap->FSeed, 123);
}

void tst_Server::descriptorConstruction_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("seed");

    // The program builds its map at (0, 0), where X and Y cannot be told apart.
    QTest::newRow("X and Y apart") << 3 << 8 << 5;
    QTest::newRow("negative and large") << -120 << 40000 << -1;
}

void tst_Server::descriptorConstruction()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, seed);

    const T2DDescMap map(x, y, seed);
    QCOMPARE(map.UpperLeftPos.X, x);
    QCOMPARE(map.UpperLeftPos.Y, y);
    QCOMPARE(map.FSeed, seed);
    // The cells are the owner's to make.
    QVERIFY(map.Map.empty());
}

void tst_Server::windowFromLayout()
{
    QCOMPARE(Application->MainForm(), Vorlix_Server_Form);
    QCOMPARE(Native(Vorlix_Server_Form)->windowTitle(), QStringLiteral("Vorlix_Server_Form"));
    // The image is as large as the picture that the board was drawn into at creation.
    QCOMPARE(Native(Vorlix_Server_Form->Image1)->size(), QSize(476, 457));

    Vorlix_Server_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Vorlix_Server_Form)));
    QCOMPARE(Native(Vorlix_Server_Form)->devicePixelRatio(), 1.0);
}

void tst_Server::boardPixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("shade");

    QTest::newRow("top-left square") << 0 << 0 << 140;
    QTest::newRow("second column") << 12 << 0 << 100;
    QTest::newRow("second row") << 0 << 12 << 100;
    QTest::newRow("last pixel of first square") << 11 << 11 << 140;
    QTest::newRow("diagonal square") << 12 << 12 << 140;
    QTest::newRow("column 38, last pixel") << 467 << 0 << 140;
    QTest::newRow("column 39, first pixel") << 468 << 0 << 100;
    QTest::newRow("right edge, column 39") << 475 << 0 << 100;
    QTest::newRow("row 37, last pixel") << 0 << 455 << 100;
    QTest::newRow("bottom edge, row 38") << 0 << 456 << 140;
    QTest::newRow("bottom-right corner") << 475 << 456 << 100;
    QTest::newRow("middle") << 240 << 240 << 140;
}

void tst_Server::boardPixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, shade);

    const QImage window = renderWindow();
    QCOMPARE(window.pixel(21 + x, 14 + y), qRgb(shade, shade, shade));

    // Nothing is drawn around the image.
    const QRgb background = Native(Vorlix_Server_Form)->palette().color(QPalette::Window).rgb();
    QCOMPARE(window.pixel(20, 14 + y), background);
    QCOMPARE(window.pixel(21 + 476, 14 + y), background);
    QCOMPARE(window.pixel(21 + x, 13), background);
    QCOMPARE(window.pixel(21 + x, 14 + 457), background);
}

void tst_Server::repaintDrawsBoardAgain()
{
    // Spoil the stored picture: the board still shows, since every repaint draws it again
    // through the paint handler.
    TImage *image = Vorlix_Server_Form->Image1;
    image->Canvas()->Brush.Color = RGBToColor(0, 0, 255);
    image->Canvas()->FillRect(0, 0, 476, 457);
    QCOMPARE(image->Picture().Pixel(0, 0), qRgb(0, 0, 255));
    // The cell values play no part in the drawing.
    VorlixMap->Map[0][0] = 7;
    VorlixMap->Map[99][99] = 0;

    QString where;
    QVERIFY2(ShowsBoard(renderWindow().copy(21, 14, 476, 457), &where), qPrintable(where));

    // Every repaint draws all 10,000 squares, not just those the image shows: on an image as
    // large as the board, the part beyond the stored picture shows the whole board too.
    QtImage *native = Native(image);
    native->resize(1200, 1200);
    QImage whole(native->size(), QImage::Format_RGB32);
    native->render(&whole);
    native->resize(476, 457);
    QVERIFY2(ShowsBoard(whole, &where), qPrintable(where));

    // Drawing outside a repaint goes to the stored picture again.
    VorlixMap->DisplayMap();
    QCOMPARE(image->Picture().Pixel(0, 0), qRgb(140, 140, 140));
}

void tst_Server::enlargingMovesNothing()
{
    const QRgb background = Native(Vorlix_Server_Form)->palette().color(QPalette::Window).rgb();
    const QRect image = Native(Vorlix_Server_Form->Image1)->geometry();
    Native(Vorlix_Server_Form)->resize(1000, 800);
    QTRY_COMPARE(Native(Vorlix_Server_Form)->size(), QSize(1000, 800));
    QCOMPARE(Native(Vorlix_Server_Form->Image1)->geometry(), image);

    const QImage window = renderWindow();
    QCOMPARE(window.pixel(21, 14), qRgb(140, 140, 140));
    QCOMPARE(window.pixel(21 + 476, 14), background);
    QCOMPARE(window.pixel(800, 600), background);
    QCOMPARE(window.pixel(21, 14 + 457), background);
}

void tst_Server::applicationIcon()
{
    // The program's icon comes with all its sizes, each the image Qt reads from the icon file; the
    // window shows it without one of its own.
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes,
             (QList<QSize> {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    const QIcon file(QStringLiteral(VORLIX_ICON_FILE));
    for (const QSize size : sizes) {
        const QImage shown = icon.pixmap(size).toImage();
        const QImage read = file.pixmap(size).toImage();
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown.format(), read.format());
        QVERIFY2(shown == read, qPrintable(QStringLiteral("%1 pixels").arg(size.width())));
    }
    QVERIFY(!Native(Vorlix_Server_Form)->testAttribute(Qt::WA_SetWindowIcon));
    QCOMPARE(Native(Vorlix_Server_Form)->windowIcon().cacheKey(),
             QApplication::windowIcon().cacheKey());
}

QTEST_MAIN(tst_Server)
#include "tst_server.moc"
