// The organisers' window on a folder of 10,000 records: when the first rows and every row are
// shown, the longest stall of the window's event loop while it opens the folder, filters, sorts,
// selects and exports (a 2 ms timer's longest gap), the peak memory, and beside it the
// command-line tool's time on the same folder. Not part of ctest; run it by hand, best from a
// release build:
//   QT_QPA_PLATFORM=offscreen build/tests/organisers/bench_organisers [records] [rounds]
#include "exporter/Exporter.h"
#include "organisers/ApplicationFilter.h"
#include "organisers/ApplicationTable.h"
#include "organisers/OrganisersWindow.h"
#include "support/CommitteeCopies.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

// The longest gap between ticks of a 2 ms timer: how long the window could not answer.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (now - m_last > m_longest) {
                m_longest = now - m_last;
                m_longestEnd = now;
            }
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    // When the longest stall ended, in ms from the start.
    double longestEndMs() const { return double(m_longestEnd) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0, m_longestEnd = 0;
};

double peakMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("records"));
    if (!QDir().mkpath(folder) || !writeCommitteeCopies(folder, records))
        return 1;
    std::printf("%d records; per round: first rows, all rows, longest stall while opening, filter, sort, "
                "select, export (CSV and workbook) with its longest stall\n",
        records);

    for (int round = 0; round < rounds; ++round) {
        QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        OrganisersWindow w(&settings);
        w.show();
        QTest::qWait(50);
        Heartbeat beat;
        QElapsedTimer clock;
        double first = -1;
        QObject::connect(w.filter(), &QAbstractItemModel::rowsInserted, [&] {
            if (first < 0)
                first = ms(clock);
        });
        QSignalSpy read(&w, &OrganisersWindow::folderRead);
        beat.start();
        clock.start();
        w.openFolder(folder);
        const double openCall = ms(clock);
        read.wait(60000);
        const double all = ms(clock);
        const double openStall = beat.longestMs();
        const double openStallAt = beat.longestEndMs();
        const double openPeak = peakMb();

        // A quick filter, then back to all, each a click; the time is the click's.
        QElapsedTimer step;
        step.start();
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("FilterDormitory")), Qt::LeftButton);
        const double filter = ms(step);
        QTest::mouseClick(w.findChild<QToolButton *>(QStringLiteral("FilterAll")), Qt::LeftButton);
        step.restart();
        w.view()->sortByColumn(ApplicationTable::City, Qt::DescendingOrder);
        const double sort = ms(step);
        step.restart();
        w.view()->selectRow(records / 2);
        const double select = ms(step);

        ExportOptions options;
        options.inputs = {folder};
        options.csvPath = dir.filePath(QStringLiteral("table.csv"));
        options.xlsxPath = dir.filePath(QStringLiteral("book.xlsx"));
        QSignalSpy exported(&w, &OrganisersWindow::exportFinished);
        beat.start();
        step.restart();
        w.startExport(options);
        exported.wait(300000);
        const double exportMs = ms(step);
        const double exportStall = beat.longestMs();
        std::printf("round %d: open %.1f ms, first rows %.0f ms, all rows %.0f ms, stall %.1f ms (ending at %.0f ms); "
                    "filter %.1f ms, sort %.1f ms, select %.1f ms; peak %.0f MB once open; export %.0f ms, stall %.1f "
                    "ms; peak %.0f MB "
                    "after it\n",
            round + 1, openCall, first, all, openStall, openStallAt, filter, sort, select, openPeak, exportMs,
            exportStall, peakMb());
        std::fflush(stdout);
    }

    // The command-line tool on the same folder, the same outputs.
    for (int round = 0; round < rounds; ++round) {
        QProcess tool;
        QElapsedTimer clock;
        clock.start();
        tool.start(QStringLiteral(ZAYAVKA_EXPORT_EXE),
            {QStringLiteral("--csv"), dir.filePath(QStringLiteral("cli.csv")), QStringLiteral("--xlsx"),
                dir.filePath(QStringLiteral("cli.xlsx")), folder});
        tool.waitForFinished(300000);
        std::printf("command line, CSV and workbook: %.0f ms\n", ms(clock));
        QProcess reading;
        clock.restart();
        reading.start(QStringLiteral(ZAYAVKA_EXPORT_EXE),
            {QStringLiteral("--csv"), dir.filePath(QStringLiteral("cli.csv")), folder});
        reading.waitForFinished(300000);
        std::printf("command line, CSV alone (reading the folder): %.0f ms\n", ms(clock));
    }
    return 0;
}
