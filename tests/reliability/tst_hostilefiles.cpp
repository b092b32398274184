// Files that no Save wrote, loaded into a real window: each loads or fails with a message users know,
// the Save after it writes a whole record, the lines that Save leaves alone come back byte for byte,
// and a Load and a Save of that record write it again unchanged. Inputs the fuzzer found are kept
// under tests/data/fuzz and run the same way.

#include "app/Application.h"
#include "app/Unit1.h"
#include "fuzz/LoadSaveCheck.h"
#include "record/LineText.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using LineBytes = QMap<int, QByteArray>;

namespace {

// Any message of a failed Load that users know.
const QString AnyKnownMessage = QStringLiteral("*");

QByteArray golden()
{
    return fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay"));
}

QList<QByteArray> goldenLines()
{
    return golden().split('\n');
}

QList<QByteArray> lines(const QByteArray &record)
{
    QList<QByteArray> result = record.split('\n');
    for (QByteArray &line : result)
        if (line.endsWith('\r'))
            line.chop(1);
    return result;
}

QByteArray joined(QList<QByteArray> lines, const QByteArray &lineBreak = QByteArrayLiteral("\r\n"))
{
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines.join(lineBreak);
}

// The golden record with some lines replaced, and as many lines added as they need.
QByteArray goldenWith(const LineBytes &changes)
{
    QList<QByteArray> l = lines(golden());
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        while (l.size() <= it.key())
            l.append(QByteArray());
        l[it.key()] = it.value();
    }
    return joined(l);
}

QByteArray randomBytes(quint32 seed, qsizetype size, bool withNul)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(withNul ? rng.bounded(256) : 1 + rng.bounded(255));
    return bytes;
}

// Every byte value but NUL and the line breaks.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    return bytes;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void check(const QByteArray &bytes, const QString &message, const LineBytes &savedAs, int savedLines,
        const QByteArray &savedRecord)
    {
        TForm1 w;
        const LoadSaveCheck::Outcome outcome = LoadSaveCheck::run(w, bytes, m_dir.path());
        QVERIFY2(outcome.violation.isEmpty(), qPrintable(outcome.violation));
        if (message != AnyKnownMessage)
            QCOMPARE(outcome.loadError, message);
        const QList<QByteArray> saved = lines(outcome.saved);
        if (savedLines >= 0)
            QCOMPARE(saved.size(), savedLines);
        for (auto it = savedAs.begin(); it != savedAs.end(); ++it) {
            QVERIFY2(it.key() < saved.size(), qPrintable(QStringLiteral("line %1 is missing").arg(it.key())));
            QVERIFY2(saved.at(it.key()) == it.value(),
                qPrintable(QStringLiteral("line %1: %2")
                               .arg(it.key())
                               .arg(QString::fromLatin1(saved.at(it.key()).left(80).toHex()))));
        }
        if (!savedRecord.isNull())
            QCOMPARE(outcome.saved, savedRecord);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Application::setUp(*qApp);
    }

    void hostileContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // of the first Load; empty when it completes
        QTest::addColumn<LineBytes>("savedAs"); // lines of the Save after it, byte for byte
        QTest::addColumn<int>("savedLines"); // how many lines that Save writes, -1 unchecked
        QTest::addColumn<QByteArray>("savedRecord"); // the whole of that Save, null unchecked

        const QByteArray g = golden();
        const int whole = int(goldenLines().size()); // 308: lines 0 to 307
        const qsizetype capacity = LineText::Capacity;
        const QString capacityMessage = QStringLiteral("Text exceeds memo capacity");

        QTest::newRow("binary garbage") << randomBytes(1, 64 * 1024, false) << AnyKnownMessage << LineBytes() << -1
                                        << QByteArray();
        QTest::newRow("binary garbage with NULs")
            << randomBytes(2, 64 * 1024, true) << AnyKnownMessage << LineBytes() << -1 << QByteArray();
        // The content ends at the NUL: the file's later lines, the free-text count among them, are gone.
        QTest::newRow("NUL byte") << goldenWith({{100, QByteArrayLiteral("0\0 the rest")}})
                                  << QStringLiteral("'' is not a valid integer value") << LineBytes {{100, "0"}}
                                  << whole << QByteArray();

        const QByteArray fill = QByteArray(capacity - g.size(), 'x');
        QTest::newRow("just under the capacity")
            << goldenWith({{86, fill}}) << QString() << LineBytes {{86, fill}} << whole << QByteArray();
        // A refused file changes nothing: the fresh window's record is saved.
        QTest::newRow("just over the capacity")
            << goldenWith({{86, fill + 'x'}}) << capacityMessage << LineBytes() << whole << g;
        QTest::newRow("over the capacity once its line feeds become CR LF")
            << joined(lines(goldenWith({{86, QByteArray(capacity - g.size() + 10, 'x')}})), "\n") << capacityMessage
            << LineBytes() << whole << g;

        QList<QByteArray> many = goldenLines();
        for (int i = 0; i < 1000 * 1000; ++i)
            many.append(QByteArray::number(i % 10));
        QTest::newRow("a million short lines")
            << joined(many) << QString() << LineBytes {{whole, "0"}, {whole + 999999, "9"}} << whole + 1000 * 1000
            << QByteArray();

        // The free text takes them all: Memo1 grows to as many lines as the count says and the record has.
        QList<QByteArray> text = goldenLines().mid(0, 254);
        text[253] = "10000";
        for (int i = 0; i < 10000; ++i)
            text.append("line " + QByteArray::number(i));
        QTest::newRow("ten thousand lines of free text")
            << joined(text) << QString() << LineBytes {{253, "10000"}, {254 + 9999, "line 9999"}} << 254 + 10000
            << QByteArray();

        // The crafted record of empty free-text lines (tools/flood-record), smaller.
        QList<QByteArray> flood = goldenLines().mid(0, 254);
        flood[253] = "100000";
        for (int i = 0; i < 100 * 1000; ++i)
            flood.append(QByteArray());
        QTest::newRow("a hundred thousand empty lines of free text")
            << joined(flood) << QString() << LineBytes {{253, "100000"}, {254 + 99999, ""}} << 254 + 100 * 1000
            << QByteArray();

        QByteArray big(10 * 1000 * 1000, Qt::Uninitialized);
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(0x20 + i % 0xe0);
        QTest::newRow("a 10 MB line Save leaves alone")
            << goldenWith({{86, big}}) << QString() << LineBytes {{86, big}} << whole << QByteArray();
        // A line read returns 4096 characters, so the surname comes back as those.
        QTest::newRow("a 10 MB surname") << goldenWith({{0, big}}) << QString()
                                         << LineBytes {{0, big.left(LineText::MaxLineRead)}} << whole << QByteArray();
        QTest::newRow("one 10 MB line and nothing else")
            << big << QStringLiteral("'' is not a valid date") << LineBytes {{0, big.left(LineText::MaxLineRead)}}
            << whole << QByteArray();

        // The free text takes what the record holds, however large its count.
        QTest::newRow("free-text count 2147483647") << goldenWith({{253, "2147483647"}, {254, "first"}}) << QString()
                                                    << LineBytes {{253, "54"}, {254, "first"}} << whole << QByteArray();
        QTest::newRow("free-text count -2147483648") << goldenWith({{253, "-2147483648"}, {254, "first"}}) << QString()
                                                     << LineBytes {{253, "50"}, {254, ""}} << whole << QByteArray();
        QTest::newRow("free-text count 2147483648")
            << goldenWith({{253, "2147483648"}}) << QStringLiteral("'2147483648' is not a valid integer value")
            << LineBytes() << whole << QByteArray();
        QTest::newRow("free-text count junk")
            << goldenWith({{253, "\xec\xed\xee\xe3\xee"}}) << QStringLiteral("'много' is not a valid integer value")
            << LineBytes() << whole << QByteArray();

        // Lines Save never writes, the free-text lines beyond its count, and lines beyond 307.
        const QByteArray bytes = everyByte();
        LineBytes untouched;
        for (int line : {86, 204, 205, 206, 207, 208, 209, 305, 306, 307, 308, 400})
            untouched.insert(line, bytes);
        QTest::newRow("every byte in lines Save leaves alone")
            << goldenWith(untouched) << QString() << untouched << 401 << QByteArray();
        // A field shows every byte's character, and Save writes it back as the same byte.
        const LineBytes fields {{0, bytes}, {10, bytes}, {84, bytes}};
        QTest::newRow("every byte in fields") << goldenWith(fields) << QString() << fields << whole << QByteArray();

        QTest::newRow("CR-only line breaks") << joined(goldenLines(), "\r") << QString() << LineBytes() << whole << g;
        QTest::newRow("LF-only line breaks") << joined(goldenLines(), "\n") << QString() << LineBytes() << whole << g;
        // LF CR is two line breaks: every line moves down, and the lines no longer hold their values.
        QTest::newRow("LF CR line breaks")
            << joined(goldenLines(), "\n\r") << AnyKnownMessage << LineBytes() << -1 << QByteArray();

        LineBytes extra;
        for (int i = 0; i < 100; ++i)
            extra.insert(whole + i, "extra " + QByteArray::number(i));
        QTest::newRow("more than 307 lines") << goldenWith(extra) << QString() << extra << whole + 100 << QByteArray();
    }
    void hostileContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(LineBytes, savedAs);
        QFETCH(int, savedLines);
        QFETCH(QByteArray, savedRecord);
        check(bytes, message, savedAs, savedLines, savedRecord);
    }

    // Inputs the fuzzer found are kept here, each a case that once broke the check.
    void fuzzerFindings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QDir dir(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/fuzz"));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << fileBytes(dir.filePath(name));
    }
    void fuzzerFindings()
    {
        QFETCH(QByteArray, bytes);
        check(bytes, AnyKnownMessage, LineBytes(), -1, QByteArray());
    }
};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
