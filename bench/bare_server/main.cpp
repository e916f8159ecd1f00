// The same two windows as the server, written directly on Qt Widgets: the yardstick for the
// server's start-up time and memory.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

// Shows two fixed-layout windows and runs the Qt event loop until the first is closed. Closing
// that one calls quit, which makes exec return; closing the second only hides it, since quitting
// on the last closed window is switched off. The checkerboard is redrawn in full on each paint
// event, with no stored picture.
class Board : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The squares span 1200 x 1200 pixels, but the painter clips to the widget: at 476 x 457,
        // only columns 0 to 39 and rows 0 to 38 show.
        for (int i = 0; i <= 99; ++i) {
            for (int j = 0; j <= 99; ++j) {
                const int shade = (i + j) % 2 == 0 ? 140 : 100;
                painter.fillRect(12 * i, 12 * j, 12, 12, QColor(shade, shade, shade));
            }
        }
    }
};

class QuitOnClose : public QWidget
{
protected:
    void closeEvent(QCloseEvent *) override { QCoreApplication::quit(); }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));

    QuitOnClose server;
    server.setWindowTitle(QStringLiteral("Vorlix_Server_Form"));
    server.setGeometry(196, 131, 653, 487);
    // Declared after its parent so that it is destroyed first and detaches itself; the parent
    // would otherwise delete a stack object.
    Board board(&server);
    board.setGeometry(21, 14, 476, 457);

    QWidget trace;
    trace.setAttribute(Qt::WA_QuitOnClose, false);
    trace.setWindowTitle(QStringLiteral("Trace"));
    trace.setGeometry(712, 144, 276, 427);
    const QRect labels[]
        = {{13, 10, 31, 13}, {15, 38, 31, 13}, {153, 12, 31, 13}, {151, 32, 31, 13}};
    for (int i = 0; i < 4; ++i) {
        // The parent owns and deletes each label.
        auto *label = new QLabel(QStringLiteral("Label%1").arg(i + 1), &trace);
        label->setGeometry(labels[i]);
        label->setAutoFillBackground(true);
    }
    auto *memo = new QPlainTextEdit(&trace);
    memo->setGeometry(5, 76, 265, 344);
    memo->setTabChangesFocus(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    trace.show();
    server.show();
    server.raise();
    server.activateWindow();
    return QApplication::exec();
}
