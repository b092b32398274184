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

// Wraps every hard line into pieces of at most `width` characters.
LineText::WrapFunction fixedWidth(qsizetype width)
{
    return [width](const QString &line) {
        QList<qsizetype> pieces;
        for (qsizetype start = 0; start < line.size(); start += width)
            pieces.append(qMin(width, line.size() - start));
        if (pieces.isEmpty())
            pieces.append(0);
        return pieces;
    };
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
        QCOMPARE(t.lineCount(), 308);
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

    void ensureLineCountGrowsWithEmptyLines()
    {
        LineText t = textOf(QStringLiteral("a\r\nb"));
        t.ensureLineCount(4);
        QCOMPARE(t.content(), QStringLiteral("a\r\nb\r\n\r\n"));
        t.ensureLineCount(2);
        QCOMPARE(t.lineCount(), 4);
    }

    void wrappedLinesAreCountedReadAndWritten()
    {
        LineText t;
        t.setWrap(fixedWidth(4));
        t.setContent(QStringLiteral("abcdefghij\r\nxy\r\n"));
        // "abcd" "efgh" "ij" "xy" and the empty last line.
        QCOMPARE(t.lineCount(), 5);
        QCOMPARE(t.count(), 4);
        QCOMPARE(t.line(1), QStringLiteral("efgh"));
        QCOMPARE(t.line(2), QStringLiteral("ij"));
        QCOMPARE(t.line(3), QStringLiteral("xy"));

        // A value that fits takes exactly the displayed line.
        t.setLine(1, QStringLiteral("EF"));
        QCOMPARE(t.content(), QStringLiteral("abcdEFij\r\nxy\r\n"));
        QCOMPARE(t.line(1), QStringLiteral("EFij"));
        QCOMPARE(t.count(), 3);

        t.setLine(3, QStringLiteral("last"));
        QCOMPARE(t.content(), QStringLiteral("abcdEFij\r\nxy\r\nlast"));
        t.setLine(4, QStringLiteral("none"));
        QCOMPARE(t.count(), 4);
    }

    void wrapPiecesFollowWrites()
    {
        LineText t;
        t.setWrap(fixedWidth(3));
        t.setContent(QStringLiteral("a\r\nb\r\nc"));
        t.setLine(1, QStringLiteral("bbbbbbb")); // now three pieces
        QCOMPARE(t.count(), 5);
        QCOMPARE(t.line(4), QStringLiteral("c"));
        t.setLine(2, QString()); // "bbb" "" "b" -> "bbbb" rewraps into two
        QCOMPARE(t.line(1), QStringLiteral("bbb"));
        QCOMPARE(t.line(2), QStringLiteral("b"));
        QCOMPARE(t.line(3), QStringLiteral("c"));
    }
};

QTEST_GUILESS_MAIN(TestLineText)
#include "tst_linetext.moc"
