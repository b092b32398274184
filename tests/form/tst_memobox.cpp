#include "form/MemoBox.h"
#include "form/PageChecks.h"
#include "support/QuestionnaireHost.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

namespace {

// The lines as the box itself lays them out on screen.
QStringList shownLines(MemoBox *memo)
{
    QStringList lines;
    QTextDocument *doc = memo->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    // The count leaves out an empty last line.
    if (doc->lastBlock().text().isEmpty())
        lines.removeLast();
    return lines;
}

QString words(int n)
{
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << QStringLiteral("слово%1").arg(i);
    return w.join(u' ');
}

const QString Wide = words(30);
const QString FiftyBreaks(50, u'\n');

} // namespace

class TestMemoBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;
    MemoBox *memo = nullptr;

    // The lines a paragraph makes alone, in a box beside Memo1 of its size and font; an empty
    // paragraph is one line.
    int linesAlone(const QString &paragraph)
    {
        MemoBox box(memo->parentWidget());
        box.setGeometry(memo->geometry());
        box.setPlainText(paragraph);
        return qMax(1, box.count());
    }

    // The window shown on the additional page, the focus in Memo1.
    void showMemo()
    {
        w->TabbedNotebook1->setCurrentIndex(3);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        memo->setFocus();
    }

private Q_SLOTS:
    void init()
    {
        w = std::make_unique<QuestionnaireHost>();
        memo = w->Memo1;
    }
    void cleanup() { w.reset(); }

    void startsWithFiftyEmptyLines()
    {
        QCOMPARE(memo->toPlainText(), FiftyBreaks);
        QCOMPARE(memo->count(), 50);
        QCOMPARE(memo->lines(), QStringList(50, QString()));
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(memo->tabChangesFocus());
    }

    void countAsTyped_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("count");
        QTest::newRow("a word on the first line") << 0 << 50;
        QTest::newRow("a word after the last break") << 1 << 51;
        QTest::newRow("Enter after the last break") << 2 << 51;
        QTest::newRow("Shift+Enter after the last break") << 3 << 51;
        QTest::newRow("everything deleted") << 4 << 0;
    }

    void countAsTyped()
    {
        QFETCH(int, action);
        QFETCH(int, count);
        showMemo();
        switch (action) {
        case 0:
            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            PageChecks::typeText(memo, QStringLiteral("слово"));
            QCOMPARE(memo->line(0), QStringLiteral("слово"));
            break;
        case 1:
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            PageChecks::typeText(memo, QStringLiteral("слово"));
            QCOMPARE(memo->line(50), QStringLiteral("слово"));
            break;
        case 2:
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Return);
            break;
        case 3:
            // A line separator is a line break like Enter's.
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
            QCOMPARE(memo->toPlainText(), QString(51, u'\n'));
            break;
        default:
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
            break;
        }
        QCOMPARE(memo->count(), count);
        QCOMPARE(memo->lines(), shownLines(memo));
    }

    // A paragraph wider than the box is several lines, split where the box itself splits it.
    void longParagraphIsSeveralLines()
    {
        showMemo();
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        PageChecks::typeText(memo, Wide);
        const QStringList lines = memo->lines();
        const int pieces = memo->count() - 49;
        QVERIFY(pieces > 2);
        QCOMPARE(lines.mid(0, pieces).join(QString()), Wide);
        QCOMPARE(lines.mid(pieces), QStringList(49, QString()));
        QCOMPARE(lines, shownLines(memo));
    }

    void wideWordBreaksInside()
    {
        const QString word(120, u'ж');
        memo->setPlainText(word);
        QVERIFY(memo->count() > 1);
        QCOMPARE(memo->lines().join(QString()), word);
        showMemo();
        QCOMPARE(memo->lines(), shownLines(memo));
    }

    // Written back each on a line of its own, as Load does, the lines count as they did. Qt fits a
    // line ending in "/" inside this paragraph that it would wrap once the line stands alone.
    void linesWrittenBackAloneCountTheSame()
    {
        const QString text = QStringLiteral("{X1и±NьТ=W‘КИй¦aяµcД‰Я9э:uљэ(~z/") + Wide;
        memo->setPlainText(text);
        const QStringList lines = memo->lines();
        QCOMPARE(lines.join(QString()), text);
        for (const QString &line : lines)
            QCOMPARE(linesAlone(line), 1);
        auto fresh = std::make_unique<QuestionnaireHost>();
        fresh->Memo1->setPlainText(QString());
        fresh->Memo1->writeLines(lines);
        QCOMPARE(fresh->Memo1->lines(), lines);
    }

    // The lines come from the box's fixed size, so they are the same while its page is hidden.
    void hiddenBoxCountsAsShown()
    {
        const QString text = Wide + u'\n' + QStringLiteral("коротко") + u'\n' + QString(90, u'ю') + u'\n';
        memo->setPlainText(text);
        const QStringList hidden = memo->lines();
        QVERIFY(memo->isHidden() || !memo->isVisibleTo(w.get()));
        showMemo();
        QCOMPARE(memo->lines(), hidden);
        QCOMPARE(shownLines(memo), hidden);
    }

    // Paragraphs from one character to past the box's width, of wide, narrow and mixed letters:
    // a paragraph counts as one line exactly when the box shows it on one line.
    void oneLineExactlyWhenShownOnOne()
    {
        const QStringList alphabets {QStringLiteral("ЖШЩЮМWm@%Ы"), QStringLiteral("iltfj.,:;!|1"),
            QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. "),
            QStringLiteral("AVATAR Te Yo LT \"«»—№‰"), QStringLiteral("          x")};
        QStringList paragraphs;
        for (const QString &alphabet : alphabets) {
            for (int n = 1; n <= 90; ++n) {
                QString p;
                for (int k = 0; k < n; ++k)
                    p += alphabet.at(k % alphabet.size());
                paragraphs << p;
            }
        }
        memo->setPlainText(paragraphs.join(u'\n'));
        showMemo();
        QTextDocument *doc = memo->document();
        int oneLine = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            doc->documentLayout()->blockBoundingRect(block);
            const bool shownOnOne = block.layout()->lineCount() == 1;
            oneLine += shownOnOne;
        }
        // Both kinds are there.
        QVERIFY(oneLine > 50);
        QVERIFY(oneLine < paragraphs.size() - 50);
        QCOMPARE(memo->lines(), shownLines(memo));
    }

    void writeLines_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("result");
        QTest::newRow("fewer values than lines")
            << FiftyBreaks << QStringList {QStringLiteral("a"), QStringLiteral("b")}
            << QStringLiteral("a\nb") + QString(49, u'\n');
        QTest::newRow("the lines beyond keep their text")
            << QStringLiteral("p\nq\nr") << QStringList {QStringLiteral("x")} << QStringLiteral("x\nq\nr");
        QTest::newRow("more values than lines")
            << QStringLiteral("p\nq") << QStringList {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}
            << QStringLiteral("x\ny\nz\n");
        QTest::newRow("an empty last value")
            << QStringLiteral("p") << QStringList {QStringLiteral("x"), QString()} << QStringLiteral("x\n\n");
        QTest::newRow("a wide value") << QStringLiteral("p\nq\nr") << QStringList {Wide, QStringLiteral("next")}
                                      << Wide + QStringLiteral("\nnext\nr");
        QTest::newRow("none") << QStringLiteral("p\nq") << QStringList {} << QStringLiteral("p\nq");
    }

    void writeLines()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, values);
        QFETCH(QString, result);
        memo->setPlainText(content);
        memo->writeLines(values);
        QCOMPARE(memo->toPlainText(), result);
        // Every value comes back whole, in order, each starting a line of its own.
        int line = 0;
        for (const QString &v : values) {
            const int pieces = linesAlone(v);
            QStringList parts;
            for (int k = 0; k < pieces; ++k)
                parts << memo->line(line + k);
            QCOMPARE(parts.join(QString()), v);
            line += pieces;
        }
    }

    // Written lines are kept to the code page as typed text is; a line separator breaks the line.
    void writeLinesKeepToCodePage()
    {
        memo->setPlainText(QStringLiteral("p\nq"));
        memo->writeLines(
            {QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b"), QStringLiteral("x\u2713")});
        QCOMPARE(memo->toPlainText(), QStringLiteral("a\nb\nx?\n"));
    }

    // Writing into a wrapped paragraph splits it where the written line ends.
    void writeLinesIntoAParagraph()
    {
        memo->setPlainText(Wide);
        const qsizetype first = memo->line(0).size();
        QVERIFY(first < Wide.size());
        memo->writeLines({QStringLiteral("x")});
        QCOMPARE(memo->toPlainText(), QStringLiteral("x\n") + Wide.mid(first));
    }

    // The same paragraphs wrap anew at another font or width, also once they have been counted.
    void linesFollowFontAndWidth()
    {
        showMemo();
        memo->writeLines({Wide, words(12), Wide.left(Wide.size() / 2)});
        const QStringList before = memo->lines();
        QCOMPARE(before, shownLines(memo));
        const QFont original = memo->font();
        QFont larger = original;
        larger.setPointSize(larger.pointSize() + 4);
        memo->setFont(larger);
        QCOMPARE(memo->lines(), shownLines(memo));
        QVERIFY(memo->count() > before.size());
        memo->setFont(original);
        QCOMPARE(memo->lines(), before);
        memo->setFixedWidth(memo->width() - 60);
        QCOMPARE(memo->lines(), shownLines(memo));
    }
};

QTEST_MAIN(TestMemoBox)
#include "tst_memobox.moc"
