#include "ExporterRuns.h"
#include "record/ItemLists.h"
#include "record/RecordLayout.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ExporterRuns;
namespace RL = RecordLayout;

namespace {

// The text without its spaces and line ends, so that a word cut at a line's end reads whole.
QString unspaced(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

// The text a page shows is all there, once and in order, however it is laid out: free text going
// on over pages, check lists of every item, a word longer than a line, a character the page's
// face does not lay out on its own.
class TestPdfText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext) are not installed");
    }

    // The pages' numbers are written with points in any locale (the test runs in the users'): a
    // reader in the C locale takes every page for A4.
    void numbersWithPoints()
    {
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty())
            QSKIP("poppler-utils (pdfinfo) are not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("book.pdf"));
        QCOMPARE(exporter({QStringLiteral("--pdf-book"), book, QStringLiteral("golden")}).exitCode, 0);
        QProcess info;
        QProcessEnvironment c = QProcessEnvironment::systemEnvironment();
        c.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        info.setProcessEnvironment(c);
        info.start(
            pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), book});
        QVERIFY(info.waitForFinished(60000));
        const QString out = utf8(info.readAllStandardOutput());
        const qsizetype pages
            = out.count(QRegularExpression(QStringLiteral("Page +\\d+ size: +595 x 842 pts \\(A4\\)")));
        QVERIFY2(pages >= 3 && out.contains(QStringLiteral("Pages:           %1\n").arg(pages)), qPrintable(out));
    }

    void textWhole_data()
    {
        QTest::addColumn<QStringList>("changes"); // "line=text", to the full application
        QTest::addColumn<QStringList>("freeText");
        QTest::addColumn<QStringList>("shown"); // in this order, each after the one before
        QTest::addColumn<bool>("once"); // and each only once in the whole text
        QTest::addColumn<int>("pages");

        // Paragraphs of three lines, the first two wrapped by the questionnaire, and empty ones.
        QStringList about;
        QStringList marks;
        for (int k = 0; k < 240; ++k) {
            if (k % 40 == 39) {
                about.append(QString());
                continue;
            }
            const QString mark = QStringLiteral("[%1]").arg(k, 4, 10, QLatin1Char('0'));
            marks.append(mark);
            about.append(k % 3 == 2 ? mark + QStringLiteral(" конец абзаца.")
                                    : mark + QStringLiteral(" длинная строка о себе, интересах и работе, "));
        }
        QTest::newRow("free text over pages") << QStringList() << about << marks << true << 3;

        QStringList ticks;
        QStringList items;
        for (const auto &[block, list] : {std::pair {RL::Rubrics, std::begin(ItemLists::Rubrics)},
                 std::pair {RL::CitedAuthors, std::begin(ItemLists::Authors)}}) {
            for (int k = 0; k < block.count; ++k) {
                ticks.append(QStringLiteral("%1=1").arg(block.line(k)));
                items.append(unspaced(QString::fromUtf16(list[k])));
            }
        }
        QTest::newRow("every rubric and author ticked") << ticks << QStringList() << items << false << 1;

        const QString longWord = QStringLiteral("Начало") + QString(200, u'я') + QStringLiteral("конец");
        // A control character is laid out by Qt's text layout, not by the page's own.
        QTest::newRow("a word longer than a line, a control character in an answer")
            << QStringList {QStringLiteral("%1=Тарвинский\u0001 университет").arg(RL::University)}
            << QStringList {QStringLiteral("Перед словом"), longWord, QStringLiteral("После слова")}
            << QStringList {QStringLiteral("Тарвинскийуниверситет"), QStringLiteral("Передсловом"), longWord,
                   QStringLiteral("Послеслова")}
            << true << 1;
    }
    void textWhole()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, freeText);
        QFETCH(QStringList, shown);
        QFETCH(bool, once);
        QFETCH(int, pages);
        QTemporaryDir dir;
        QStringList lines = recordLines(golden(QStringLiteral("a-full.zay")));
        for (const QString &change : std::as_const(changes))
            lines[change.section(u'=', 0, 0).toInt()] = change.section(u'=', 1);
        if (!freeText.isEmpty()) {
            lines = lines.mid(0, RL::FreeTextFirst) + freeText;
            lines[RL::FreeTextCount] = QString::number(freeText.size());
        }
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("r.zay")), recordBytes(lines)));

        const Run run
            = exporter({QStringLiteral("--pdf"), QStringLiteral("pages"), QStringLiteral("r.zay")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        const QStringList pdfs = QDir(dir.filePath(QStringLiteral("pages"))).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        const QString text = pdfText(dir.filePath(QStringLiteral("pages/") + pdfs.at(0)));
        QVERIFY2(text.count(u'\f') >= pages, qPrintable(QString::number(text.count(u'\f'))));
        const QString all = unspaced(text);
        qsizetype at = 0;
        for (const QString &s : std::as_const(shown)) {
            const qsizetype found = all.indexOf(s, at);
            QVERIFY2(found >= 0, qPrintable(s + QStringLiteral(" is missing, or out of order, in:\n") + text));
            if (once)
                QVERIFY2(all.count(s) == 1, qPrintable(s + QStringLiteral(" is shown twice in:\n") + text));
            at = found + s.size();
        }
    }
};

QTEST_GUILESS_MAIN(TestPdfText)
#include "tst_pdftext.moc"
