// The record codec's round trip (CodecCheck, the check of fuzz_codec) on the records the suite
// keeps, the fuzzers' findings, and records at the real buffer's capacity.

#include "fuzz/CodecCheck.h"
#include "record/LineText.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QTest>

class TestCodecCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        addKeptRecordRows();
        const QByteArray golden = fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay"));
        const qsizetype room = LineText::Capacity - golden.size();
        QTest::newRow("just under the capacity") << golden + QByteArray(room - 2, 'x');
        QTest::newRow("at the capacity") << golden + QByteArray(room, 'x');
        QTest::newRow("just over the capacity") << golden + QByteArray(room + 1, 'x');
        QTest::newRow("line feeds at the capacity as CR LF") << QByteArray(LineText::Capacity / 2, '\n');
        QTest::newRow("line feeds past the capacity as CR LF") << QByteArray(LineText::Capacity / 2 + 1, '\n');
        QTest::newRow("empty") << QByteArray();
    }
    void holds()
    {
        QFETCH(QByteArray, bytes);
        const QString violation = CodecCheck::run(bytes);
        QVERIFY2(violation.isEmpty(), qPrintable(violation));
    }
};

QTEST_GUILESS_MAIN(TestCodecCheck)
#include "tst_codeccheck.moc"
