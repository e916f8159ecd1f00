// Start-up time and peak memory of the server against the same two windows written directly on
// Qt Widgets, both run in turns on one private X server. Given a script that runs Windows programs
// under Wine, the Windows program and the same two windows written directly on Win32 (and
// variants of that), those under Wine too, in the same turns, against the plain Win32 program,
// with the Wine server kept running between starts as on a desktop where Wine is in use.
// VORLIX_BENCH_EARLIER names another build of the server (an earlier commit's, say), started in
// the same turns, so that a change is measured before and after in one run.

#include "xsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double milliseconds = 0;
    double peakMiB = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PeakMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Both windows are on the screen and the image shows the board at its corners; at the display
// scale VORLIX_BENCH_SCALE (1.5 for 150 %; 1 unless given), where the layout's pixels are
// multiplied by it.
bool Ready(const XSession &x)
{
    static const double scale = qEnvironmentVariableIsSet("VORLIX_BENCH_SCALE")
        ? qEnvironmentVariable("VORLIX_BENCH_SCALE").toDouble()
        : 1.0;
    const auto at = [](int value) { return qRound(value * scale); };
    const auto pixel = [](int value) { return int(value * scale); };
    const Window server = x.FindWindow(QStringLiteral("Vorlix_Server_Form"));
    if (!server || !x.FindWindow(QStringLiteral("Trace")))
        return false;
    const QRect client = x.ClientGeometry(server);
    const QImage image
        = x.Capture(QRect(client.topLeft() + QPoint(at(21), at(14)), QSize(at(476), at(457))));
    return !image.isNull() && image.pixel(0, 0) == qRgb(140, 140, 140)
        && image.pixel(pixel(12), 0) == qRgb(100, 100, 100)
        && image.pixel(pixel(475), pixel(456)) == qRgb(100, 100, 100);
}

bool Measure(const XSession &x, const QString &program, const QStringList &arguments, Run *run)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), x.DisplayName());
    process.setProcessEnvironment(environment);

    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const QDeadlineTimer deadline(30000);
    while (!Ready(x)) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        QThread::usleep(200);
    }
    run->milliseconds = double(clock.nsecsElapsed()) / 1e6;
    run->peakMiB = PeakMiB(process.processId());

    x.RequestClose(x.FindWindow(QStringLiteral("Vorlix_Server_Form")));
    if (!process.waitForFinished(30000))
        process.kill();
    // The next run starts on an empty screen.
    const QDeadlineTimer gone(10000);
    while ((x.FindWindow(QStringLiteral("Trace"))
            || x.FindWindow(QStringLiteral("Vorlix_Server_Form")))
           && !gone.hasExpired())
        QThread::usleep(1000);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    XSession x;
    QString error;
    if (!x.Start(false, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // The Windows programs under Wine, in turns with the others where asked for: the program, the
    // plain Win32 program, and variants of that to compare with it.
    const QString wineRun = argc > 4 ? QString::fromLocal8Bit(argv[2]) : QString();
    QStringList windowsPrograms;
    for (int i = 3; !wineRun.isEmpty() && i < argc; ++i)
        windowsPrograms << QString::fromLocal8Bit(argv[i]);
    QProcess wineServer;
    if (!wineRun.isEmpty()) {
        // The first start makes the prefix where it is new and starts the Wine server; -p keeps
        // that server running after each program.
        Run first;
        if (!Measure(x, wineRun, {windowsPrograms.first()}, &first)) {
            std::fprintf(stderr, "the Windows program did not come up\n");
            return 1;
        }
        wineServer.start(QStringLiteral("wineserver"), {QStringLiteral("-p")});
        wineServer.waitForFinished(30000);
    }

    // The Linux programs: the server, the plain Qt program, and an earlier server if given.
    QStringList linuxPrograms {QStringLiteral(VORLIX_SERVER_PROGRAM),
                               QStringLiteral(BARE_SERVER_PROGRAM)};
    if (const QString earlier = qEnvironmentVariable("VORLIX_BENCH_EARLIER"); !earlier.isEmpty())
        linuxPrograms << earlier;
    std::vector<double> serverTimes, bareTimes, serverPeaks, barePeaks, earlierTimes, earlierPeaks;
    std::vector<std::vector<double>> wineTimes(windowsPrograms.size()),
        winePeaks(windowsPrograms.size());
    for (int i = 0; i < runs; ++i) {
        // Each turn starts with another program, so that none always follows the same one.
        std::vector<Run> turn(linuxPrograms.size());
        bool cameUp = true;
        for (qsizetype k = 0; cameUp && k < linuxPrograms.size(); ++k) {
            const qsizetype p = (k + i) % linuxPrograms.size();
            cameUp = Measure(x, linuxPrograms[p], {}, &turn[std::size_t(p)]);
        }
        const Run &server = turn[0], &bare = turn[1];
        if (turn.size() > 2) {
            earlierTimes.push_back(turn[2].milliseconds);
            earlierPeaks.push_back(turn[2].peakMiB);
        }
        for (qsizetype k = 0; cameUp && k < windowsPrograms.size(); ++k) {
            const qsizetype p = (k + i) % windowsPrograms.size();
            Run wine;
            cameUp = Measure(x, wineRun, {windowsPrograms[p]}, &wine);
            wineTimes[p].push_back(wine.milliseconds);
            winePeaks[p].push_back(wine.peakMiB);
        }
        if (!cameUp) {
            std::fprintf(stderr, "a program did not come up\n");
            return 1;
        }
        serverTimes.push_back(server.milliseconds);
        bareTimes.push_back(bare.milliseconds);
        serverPeaks.push_back(server.peakMiB);
        barePeaks.push_back(bare.peakMiB);
    }
    if (!wineRun.isEmpty()) {
        wineServer.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
        wineServer.waitForFinished(30000);
    }

    const double serverTime = Median(serverTimes), bareTime = Median(bareTimes);
    const double serverPeak = Median(serverPeaks), barePeak = Median(barePeaks);
    std::printf("start-up, until both windows show the board (median of %d runs each, in turns):\n",
                runs);
    std::printf("  plain Qt Widgets program:   %7.1f ms\n", bareTime);
    std::printf("  the server:                 %7.1f ms  %5.2fx (goal: at most 1.05x)\n",
                serverTime, serverTime / bareTime);
    std::printf("peak memory (VmHWM):\n");
    std::printf("  plain Qt Widgets program:   %7.1f MiB\n", barePeak);
    std::printf("  the server:                 %7.1f MiB  %+5.2f MiB (goal: at most +1.0 MiB)\n",
                serverPeak, serverPeak - barePeak);
    if (!earlierTimes.empty()) {
        const double earlierTime = Median(earlierTimes), earlierPeak = Median(earlierPeaks);
        std::printf("an earlier server, in the same turns:\n");
        std::printf("  start-up                    %7.1f ms  %5.2fx the plain program\n",
                    earlierTime, earlierTime / bareTime);
        std::printf("  peak memory                 %7.1f MiB  %+5.2f MiB over it\n", earlierPeak,
                    earlierPeak - barePeak);
    }
    if (windowsPrograms.size() >= 2) {
        // Memory: the process Wine runs the program in, as Linux counts it; the Wine server and
        // the prefix's own services, which every program shares, are not in it.
        // Beside the ratio of the medians, the median of each turn's ratio, which a load that
        // changes during the run moves less.
        std::printf("under Wine, start-up and peak memory (VmHWM) against the plain Win32 program "
                    "(and the median of the turns' ratios):\n");
        const double plainTime = Median(wineTimes[1]), plainPeak = Median(winePeaks[1]);
        std::printf("  %-34s %7.1f ms                 %7.1f MiB\n", "plain Win32 program",
                    plainTime, plainPeak);
        for (qsizetype p = 0; p < windowsPrograms.size(); ++p) {
            if (p == 1)
                continue;
            const double time = Median(wineTimes[p]), peak = Median(winePeaks[p]);
            std::vector<double> ratios;
            for (std::size_t i = 0; i < wineTimes[p].size(); ++i)
                ratios.push_back(wineTimes[p][i] / wineTimes[1][i]);
            const QByteArray name = p == 0
                ? QByteArray("the Windows program (goals 1.05x, +2)")
                : QFileInfo(windowsPrograms[p]).completeBaseName().toLocal8Bit();
            std::printf("  %-34s %7.1f ms %5.2fx (%4.2fx)  %7.1f MiB %+5.2f MiB\n",
                        name.constData(), time, time / plainTime, Median(ratios), peak,
                        peak - plainPeak);
        }
    }
    return 0;
}
