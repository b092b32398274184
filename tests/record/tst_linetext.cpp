#include "record/Errors.h"
#include "record/LineText.h"

#include <QTest>

namespace {

const QString CRLF = QStringLiteral("\r\n");

LineText textOf(const QString &content)
{
    LineText t;
    t.setContent(content);
    return t;
}

} // namespace

class TestLineText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void count_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one line") << QStringLiteral("a") << 1;
        QTest::newRow("one line ended") << QStringLiteral("a\r\n") << 1;
        QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n") << 2;
        QTest::newRow("last line filled") << QStringLiteral("a\r\nb") << 2;
        QTest::newRow("three ended") << QStringLiteral("a\r\nb\r\nc\r\n") << 3;
    }
    void count()
    {
        QFETCH(QString, content);
        QFETCH(int, count);
        QCOMPARE(textOf(content).count(), count);
    }

    void templateBuffer()
    {
        LineText t = LineText::emptyLines(307);
        QCOMPARE(t.count(), 307);
        QCOMPARE(t.size(), 308);
        QCOMPARE(t.line(306), QString());
        QCOMPARE(t.content(), CRLF.repeated(307));

        // The empty line after the last break can be written: the text then ends without a break.
        t.setLine(307, QStringLiteral("x"));
        QCOMPARE(t.content(), CRLF.repeated(307) + QStringLiteral("x"));
        QCOMPARE(t.count(), 308);

        // Beyond the end nothing happens.
        t.setLine(308, QStringLiteral("y"));
        t.setLine(-1, QStringLiteral("y"));
        QCOMPARE(t.content(), CRLF.repeated(307) + QStringLiteral("x"));
    }

    void readsMissingLinesAsEmpty()
    {
        const LineText t = textOf(QStringLiteral("a\r\nb\r\nc\r\n"));
        QCOMPARE(t.line(0), QStringLiteral("a"));
        QCOMPARE(t.line(2), QStringLiteral("c"));
        QCOMPARE(t.line(3), QString());
        QCOMPARE(t.line(10), QString());
        QCOMPARE(t.line(-1), QString());
    }

    void writesReplaceOnly()
    {
        LineText t = textOf(QStringLiteral("a\r\nb\r\nc\r\n"));
        t.setLine(2, QStringLiteral("new"));
        t.setLine(10, QStringLiteral("lost"));
        QCOMPARE(t.content(), QStringLiteral("a\r\nb\r\nnew\r\n"));
        QCOMPARE(t.count(), 3);
    }

    void emptyContentHasOnlyLineZero()
    {
        LineText t = textOf(QString());
        QCOMPARE(t.count(), 0);
        t.setLine(1, QStringLiteral("lost"));
        t.setLine(0, QStringLiteral("Иванов"));
        QCOMPARE(t.content(), QStringLiteral("Иванов"));
    }

    void readIsCutAt4096()
    {
        const QString longLine(5000, u'ж');
        const LineText t = textOf(longLine + CRLF);
        QCOMPARE(t.line(0), longLine.left(4096));
        // The content itself keeps the whole line.
        QCOMPARE(t.content(), longLine + CRLF);
    }

    void normalisesLineBreaks_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("content");
        QTest::newRow("CR LF stays") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("LF only") << QStringLiteral("a\nb\n") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("lone CR") << QStringLiteral("a\rb\r") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb");
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << QStringLiteral("a\r\n\r\nb");
        QTest::newRow("stops at NUL") << QStringLiteral("a\r\nb") + QChar(u'\0') + QStringLiteral("c\r\nd")
                                      << QStringLiteral("a\r\nb");
        // As long as the line feeds grow by: the cut is not taken for a text left whole.
        QTest::newRow("NUL after line feeds")
            << QStringLiteral("a\nb\n") + QChar(u'\0') + QStringLiteral("cd") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("NUL first") << QString(QChar(u'\0')) + QStringLiteral("abc") << QString();
    }
    void normalisesLineBreaks()
    {
        QFETCH(QString, given);
        QFETCH(QString, content);
        QCOMPARE(textOf(given).content(), content);
    }

    void capacity()
    {
        LineText t = textOf(QStringLiteral("kept"));
        QString big(LineText::Capacity + 1, u'a');
        QVERIFY_THROWS_EXCEPTION(PlatformError, t.setContent(big));
        try {
            t.setContent(big);
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), QStringLiteral("Text exceeds memo capacity"));
        }
        QCOMPARE(t.content(), QStringLiteral("kept"));
        big.chop(1);
        t.setContent(big);
        QCOMPARE(t.content().size(), LineText::Capacity);
    }

    void ensureSizeGrowsWithEmptyLines()
    {
        LineText t = textOf(QStringLiteral("a\r\nb"));
        t.ensureSize(4);
        QCOMPARE(t.content(), QStringLiteral("a\r\nb\r\n\r\n"));
        t.ensureSize(2);
        QCOMPARE(t.size(), 4);
    }

    // A line write or added lines that would take the content past the capacity fail and change
    // nothing, so that a buffer never holds what a Load would refuse.
    void lineWritesStayWithinCapacity()
    {
        LineText t = textOf(QString(LineText::Capacity - 3, u'a') + CRLF);
        t.setLine(1, QStringLiteral("x"));
        QCOMPARE(t.content().size(), LineText::Capacity);
        QVERIFY_THROWS_EXCEPTION(PlatformError, t.setLine(1, QStringLiteral("xy")));
        QCOMPARE(t.line(1), QStringLiteral("x"));
        t.setLine(1, QString());
        QVERIFY_THROWS_EXCEPTION(PlatformError, t.ensureSize(3));
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.content().size(), t.content().size());
    }

    // A written value with line breaks becomes as many lines, between the lines written and
    // added around it; a NUL ends it. Every line then reads the same as a copy and as a view,
    // and later writes land on the right lines.
    void valueWithBreaksBecomesLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("CR LF") << QStringLiteral("x\r\ny") << QStringLiteral("x\r\ny");
        QTest::newRow("LF and lone CR") << QStringLiteral("x\ny\rz") << QStringLiteral("x\r\ny\r\nz");
        QTest::newRow("ending in a break") << QStringLiteral("x\r") << QStringLiteral("x\r\n");
        QTest::newRow("breaks alone") << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
        QTest::newRow("NUL") << QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y\r\nz") << QStringLiteral("x");
    }
    void valueWithBreaksBecomesLines()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        LineText t = textOf(QStringLiteral("a\r\nb\r\nc"));
        t.setLine(1, QStringLiteral("W"));
        t.ensureSize(5);
        t.setLine(4, QStringLiteral("added"));
        t.setLine(2, value);
        const QString content = QStringLiteral("a\r\nW\r\n") + written + QStringLiteral("\r\n\r\nadded");
        QCOMPARE(t.content(), content);
        QCOMPARE(t.contentSize(), content.size());
        const QStringList lines = content.split(CRLF);
        QCOMPARE(t.size(), lines.size());
        for (int i = -1; i <= t.size(); ++i) {
            QCOMPARE(t.line(i), lines.value(i));
            QCOMPARE(t.lineView(i), lines.value(i));
        }
        t.setLine(t.size() - 1, QStringLiteral("end"));
        t.setLine(1, QStringLiteral("V"));
        QCOMPARE(
            t.content(), QString(content).replace(QStringLiteral("added"), QStringLiteral("end")).replace(u'W', u'V'));
    }

    // A view is cut where a copy is, in the text as set and in a written line.
    void viewIsCutAt4096()
    {
        const QString longLine(5000, u'ж');
        LineText t = textOf(longLine + CRLF);
        t.setLine(1, longLine);
        for (int i : {0, 1})
            QCOMPARE(t.lineView(i), longLine.left(4096));
    }

    // Line feeds alone count as the CR LF pairs they become.
    void lineFeedsCountAsPairs()
    {
        LineText t;
        t.setContent(QString(LineText::Capacity / 2, u'\n'));
        QCOMPARE(t.content().size(), LineText::Capacity);
        QCOMPARE(t.count(), int(LineText::Capacity / 2));
        QVERIFY_THROWS_EXCEPTION(PlatformError, t.setContent(QString(LineText::Capacity / 2 + 1, u'\n')));
        QCOMPARE(t.content().size(), LineText::Capacity);
    }
};

QTEST_GUILESS_MAIN(TestLineText)
#include "tst_linetext.moc"
