/*
 * Checks the text CsvWriter gives for a single cell and the bytes whole rows leave on a device.
 * The cell cases are a table of text, separator and expected cell, put straight to the static
 * cell() without a writer. The row cases go through a writer into a QBuffer, whose content or the
 * writer's ok() is then compared.
 */
#include "exporter/CsvWriter.h"

#include <QBuffer>
#include <QTest>

class TestCsvWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << u"Иванов"_qs << u";"_qs << u"Иванов"_qs;
        QTest::newRow("empty") << QString() << u";"_qs << QString();
        QTest::newRow("spaces kept unquoted") << u" a b "_qs << u";"_qs << u" a b "_qs;
        QTest::newRow("separator") << u"a;b"_qs << u";"_qs << u"\"a;b\""_qs;
        QTest::newRow("the other separator") << u"a,b"_qs << u";"_qs << u"a,b"_qs;
        QTest::newRow("comma separator") << u"a,b"_qs << u","_qs << u"\"a,b\""_qs;
        QTest::newRow("semicolon with comma separator") << u"a;b"_qs << u","_qs << u"a;b"_qs;
        QTest::newRow("quotation marks doubled") << u"say \"hi\""_qs << u";"_qs << u"\"say \"\"hi\"\"\""_qs;
        // The one mark is doubled, then the cell gets its outer pair: four marks in all.
        QTest::newRow("only a quotation mark") << u"\""_qs << u";"_qs << u"\"\"\"\""_qs;
        QTest::newRow("line feed") << u"a\nb"_qs << u";"_qs << u"\"a\nb\""_qs;
        QTest::newRow("carriage return") << u"a\rb"_qs << u";"_qs << u"\"a\rb\""_qs;
        // The apostrophe goes in before quoting, so it ends up inside the outer marks.
        QTest::newRow("formula") << u"=HYPERLINK(\"x\")"_qs << u";"_qs << u"\"'=HYPERLINK(\"\"x\"\")\""_qs;
        QTest::newRow("plus") << u"+7 812"_qs << u";"_qs << u"'+7 812"_qs;
        QTest::newRow("minus") << u"-1"_qs << u";"_qs << u"'-1"_qs;
        QTest::newRow("at") << u"@SUM(A1)"_qs << u";"_qs << u"'@SUM(A1)"_qs;
        QTest::newRow("tab") << u"\t=1"_qs << u";"_qs << u"'\t=1"_qs;
        QTest::newRow("leading carriage return") << u"\r=1"_qs << u";"_qs << u"\"'\r=1\""_qs;
        QTest::newRow("sign inside") << u"a=b-c"_qs << u";"_qs << u"a=b-c"_qs;
        // Only the very first character decides on the apostrophe: here it is a space, so the "="
        // after it changes nothing.
        QTest::newRow("leading space") << u" =1"_qs << u";"_qs << u" =1"_qs;
    }
    void cells()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, cell);
        QCOMPARE(CsvWriter::cell(text, separator.at(0)), cell);
    }

    void rowsInUtf8WithByteOrderMarkAndCrLf()
    {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        CsvWriter writer(&buffer, u';');
        writer.writeByteOrderMark();
        writer.writeRow({u"Фамилия"_qs, u"Имя"_qs});
        writer.writeRow({u"Ли"_qs, QString(), u"x;y"_qs});
        // A row without cells still ends its line, hence the second CR LF at the end of the
        // expected bytes.
        writer.writeRow({});
        QVERIFY(writer.ok());
        QCOMPARE(buffer.data(), QByteArray("\xEF\xBB\xBF") + u"Фамилия;Имя\r\nЛи;;\"x;y\"\r\n\r\n"_qs.toUtf8());
    }

    void failedWriteIsReported()
    {
        QBuffer closed; // never opened: every write fails
        CsvWriter writer(&closed, u';');
        QVERIFY(writer.ok());
        // Must be set before the write; the test also fails if this warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): device not open");
        writer.writeRow({u"a"_qs});
        QVERIFY(!writer.ok());
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
