// The exporter's speed on large folders: run it on 1,000 and 10,000 records (table only) and on
// a few hundred with pages, and compare the time per file. Not part of ctest; run it by hand:
//   build/tests/exporter/bench_exporter
#include "exporter/Exporter.h"
#include "record/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Records of the template's shape, each with its own name and address.
bool writeRecords(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QStringList lines(308, QString());
        lines[0] = QStringLiteral("Фамилия%1").arg(i);
        lines[1] = QStringLiteral("Имя");
        lines[5] = QStringLiteral("01.01.2001");
        lines[10] = QStringLiteral("Работа; \"с кавычками\"");
        lines[23] = QStringLiteral("Приедет");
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

} // namespace

class BenchExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void run_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("pages");
        QTest::newRow("1000 files, table") << 1000 << false;
        QTest::newRow("10000 files, table") << 10000 << false;
        QTest::newRow("200 files, table and pages") << 200 << true;
        QTest::newRow("2000 files, table and pages") << 2000 << true;
    }
    void run()
    {
        QFETCH(int, files);
        QFETCH(bool, pages);
        QTemporaryDir dir;
        const QString records = dir.filePath(QStringLiteral("records"));
        QVERIFY(writeRecords(records, files));
        ExportOptions options;
        options.inputs = {records};
        options.csvPath = dir.filePath(QStringLiteral("out.csv"));
        if (pages)
            options.pdfFolder = dir.filePath(QStringLiteral("pages"));
        std::FILE *report = std::fopen("/dev/null", "w");
        QVERIFY(report);
        int exitCode = -1;
        QBENCHMARK_ONCE
        {
            exitCode = Exporter::run(options, report);
        }
        std::fclose(report);
        QCOMPARE(exitCode, 0);
    }
};

QTEST_MAIN(BenchExporter)
#include "bench_exporter.moc"
