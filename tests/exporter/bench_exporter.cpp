// The exporter's speed on large folders: run it on 1,000 and 10,000 records (the table alone, and
// the table with the workbook), on a few hundred and thousand with pages and with the book, and
// compare the time per file; for pages, the CPU time per page too. Not part of ctest; run it by hand, best from a
// release build:
//   build/tests/exporter/bench_exporter
#include "exporter/Exporter.h"
#include "record/Cp1251.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

namespace {

// Records of the template's shape, each with its own name and address.
bool writeRecords(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QStringList lines(308, QString());
        // The lines Save always writes in a fixed form, by which a record is told from other files:
        // the sex code and the flags of the methods and the rubrics.
        lines[3] = i % 2 ? QStringLiteral("Ж") : QStringLiteral("М");
        for (int line = 34; line < 72; ++line)
            lines[line] = QStringLiteral("0");
        for (int line = 210; line < 253; ++line)
            lines[line] = QStringLiteral("0");
        lines[0] = QStringLiteral("Фамилия%1").arg(i);
        lines[1] = QStringLiteral("Имя");
        lines[5] = QStringLiteral("01.01.2001");
        lines[10] = QStringLiteral("Работа; \"с кавычками\"");
        // A third from the host city, the others coming, some to a dormitory and to be met.
        lines[4] = i % 3 == 0 ? QStringLiteral("Санкт-Петербург") : QStringLiteral("Город%1").arg(i % 50);
        lines[23] = QStringLiteral("Приедет");
        lines[24] = i % 2 ? QStringLiteral("Надо общежитие") : QStringLiteral("Не надо");
        lines[25] = QStringLiteral("17 апреля");
        lines[27] = QStringLiteral("40 02 %1").arg(i);
        lines[80] = i % 4 ? QStringLiteral("0") : QStringLiteral("1");
        lines[22] = QStringLiteral("Выступит");
        lines[210 + i % 43] = QStringLiteral("1");
        lines[210 + (i * 7) % 43] = QStringLiteral("1");
        lines[31] = QStringLiteral("p%1@example.ru").arg(i);
        lines[83] = QStringLiteral("0");
        lines[85] = QStringLiteral("4");
        lines[253] = QStringLiteral("1");
        lines[254] = QStringLiteral("О себе");
        QFile f(QStringLiteral("%1/r%2.zay").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(Cp1251::encode(lines.join(QStringLiteral("\r\n")))) < 0)
            return false;
    }
    return true;
}

// The process's CPU time in the kernel: creating and writing many files is mostly the file
// system's work.
double kernelMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_stime.tv_sec) * 1000 + double(usage.ru_stime.tv_usec) / 1000;
}

} // namespace

class BenchExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("workbook");
        QTest::newRow("1000 files, table") << 1000 << false << false << false;
        QTest::newRow("10000 files, table") << 10000 << false << false << false;
        QTest::newRow("1000 files, table and workbook") << 1000 << false << false << true;
        QTest::newRow("10000 files, table and workbook") << 10000 << false << false << true;
        QTest::newRow("200 files, table and pages") << 200 << true << false << false;
        QTest::newRow("2000 files, table and pages") << 2000 << true << false << false;
        QTest::newRow("2000 files, table and book") << 2000 << false << true << false;
    }
    void run()
    {
        QFETCH(int, files);
        QFETCH(bool, pages);
        QFETCH(bool, book);
        QFETCH(bool, workbook);
        QTemporaryDir dir;
        const QString records = dir.filePath(QStringLiteral("records"));
        QVERIFY(writeRecords(records, files));
        ExportOptions options;
        options.inputs = {records};
        options.csvPath = dir.filePath(QStringLiteral("out.csv"));
        if (pages)
            options.pdfFolder = dir.filePath(QStringLiteral("pages"));
        if (book)
            options.pdfBook = dir.filePath(QStringLiteral("book.pdf"));
        if (workbook)
            options.xlsxPath = dir.filePath(QStringLiteral("out.xlsx"));
        std::FILE *report = std::fopen("/dev/null", "w");
        QVERIFY(report);
        int exitCode = -1;
        QElapsedTimer wall;
        wall.start();
        const std::clock_t cpuStart = std::clock(); // the process's, all threads
        const double kernelStart = kernelMs();
        QBENCHMARK_ONCE
        {
            exitCode = Exporter::run(options, report);
        }
        const double cpuMs = double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        const double inKernelMs = kernelMs() - kernelStart;
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        std::fclose(report);
        QCOMPARE(exitCode, 0);
        std::printf("  %.3f ms per file, %.3f ms of CPU per file (%.3f of them in the kernel)%s\n", wallMs / files,
            cpuMs / files, inKernelMs / files, pages || book ? ", a page each" : "");
    }
};

QTEST_MAIN(BenchExporter)
#include "bench_exporter.moc"
