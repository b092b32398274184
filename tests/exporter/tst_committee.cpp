/*
 * Runs the exporter once over a copied folder of records and checks what it reported and wrote.
 * The set-up step copies the records, fixes their times of change, starts the run and keeps its
 * result, the report's lines and the workbook's sheets in the fields, which the later tests only
 * read. The report is looked up file by file, the table and the book are read back from the
 * temporary folder, and the workbook is read through Python. Day parsing and record recognition
 * are tested by direct calls instead, and the participant's number is compared with that of a
 * second, separate run.
 */
#include "ExporterRuns.h"
#include "WorkbookReading.h"
#include "exporter/RecordDates.h"
#include "exporter/RecordText.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ExporterRuns;
using namespace WorkbookReading;

// A folder as an organising committee gets it (tests/data/export/committee): namesakes, copies
// complete and cut, copies with equal times, a record saved again as UTF-8, files that are no
// records, the host city spelt otherwise, suspicious answers. The table, the workbook and the
// book are written in one run, in the test's locale, and read back.
class TestCommittee : public QObject
{
    Q_OBJECT

private:
    // Working folder of the run: the records lie in "in/", and out.csv, book.xlsx and book.pdf are
    // written beside it. It is removed with the test object, so the outputs stay readable for as
    // long as the tests go on.
    QTemporaryDir m_dir;
    Run m_run;
    // Standard output of the run cut at line feeds, one remark or count an entry. The report is
    // there because the table goes to a file.
    QStringList m_report;
    // Empty when no Python with openpyxl was found. The tests that need the workbook skip on that,
    // since m_sheets is then empty as well.
    QString m_python;
    QList<Sheet> m_sheets;

    // Full path of the copy, not of the fixture. The report names the same file relatively, as
    // "in/" and the name, because the run starts in m_dir.
    QString file(const QString &name) const { return m_dir.filePath(QStringLiteral("in/") + name); }
    // The report's remarks on the file, in order.
    QStringList remarks(const QString &name) const
    {
        QStringList found;
        // The colon and space close the name, so "in/petrov.zay: " does not pick up lines about
        // in/petrov-resent.zay. A line that only mentions the file further on, as the copy that
        // counts, is left out too because the match is at the start.
        const QString lead = QStringLiteral("in/%1: ").arg(name);
        for (const QString &line : m_report)
            if (line.startsWith(lead))
                found.append(line.mid(lead.size()));
        // Empty when no line starts with the name. That says only that there is no remark, not
        // that the file was read.
        return found;
    }

private Q_SLOTS:
    // Qt Test calls this before the first test, and a failure here keeps the tests from running.
    // The order matters: the times of change must be set before the run, because the exporter
    // chooses between copies by them, and the outputs can be read only after it.
    void initTestCase()
    {
        const QDir d(m_dir.path());
        QVERIFY(d.mkpath(QStringLiteral("in")));
        // Times of change: all on one day; the cut copy re-sent later.
        const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
        const QDir fixture(Data + QStringLiteral("/committee"));
        for (const QString &name : fixture.entryList(QDir::Files)) {
            QVERIFY(QFile::copy(fixture.filePath(name), file(name)));
            QFile f(file(name));
            // petrov-resent.zay gets 5 March and the others 1 March. It is thus newer than
            // petrov.zay and can lose to it only by being cut, while the remaining copies tie on
            // time and need the further rules: more answers, then file order.
            const QDateTime at = name == QStringLiteral("petrov-resent.zay") ? day.addDays(4) : day;
            // setFileTime() needs an open file. ReadWrite does not empty it, and nothing is
            // written afterwards that would move the time again.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(at, QFileDevice::FileModificationTime));
        }
        // Relative paths and the working folder make the report say "in/...", which remarks()
        // relies on. The year is given so that ages and "later than the conference" do not depend
        // on the day the test runs.
        m_run = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("--xlsx"),
                             QStringLiteral("book.xlsx"), QStringLiteral("--pdf-book"), QStringLiteral("book.pdf"),
                             QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("in")},
            m_dir.path());
        m_report = utf8(m_run.out).split(u'\n');
        m_python = pythonWith(QStringLiteral("openpyxl"));
        if (!m_python.isEmpty())
            m_sheets = readWorkbook(m_python, m_dir.filePath(QStringLiteral("book.xlsx")));
    }

    // Files that are no records are reported, not counted; the run ends with 1.
    void notRecords()
    {
        // One unreadable input is enough for 1, although the table, the workbook and the book are
        // still written.
        QCOMPARE(m_run.exitCode, 1);
        // 19 files less the three that are no records (empty.zay, picture.zay, letter.zay) give
        // 16. Copies are rows of the table too, so the rows written are also 16.
        QCOMPARE(m_report.at(0), QStringLiteral("Найдено файлов: 19"));
        QCOMPARE(m_report.at(1), QStringLiteral("Прочитано файлов: 16"));
        QCOMPARE(m_report.at(2), QStringLiteral("Записано строк: 16"));
        QCOMPARE(remarks(QStringLiteral("empty.zay")), QStringList {QStringLiteral("пустой файл, а не заявка")});
        QCOMPARE(
            remarks(QStringLiteral("picture.zay")), QStringList {QStringLiteral("двоичные данные (PNG), а не заявка")});
        QCOMPARE(remarks(QStringLiteral("letter.zay")),
            QStringList {
                QStringLiteral("текст не по макету заявки (в строке 3 нет буквы пола, «М» или «Ж»), а не заявка")});
        const QString csv = utf8(fileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
        // A row of the table names its file, so a name found anywhere in the text would mean that
        // a row was written for it.
        for (const char *name : {"empty.zay", "picture.zay", "letter.zay"})
            QVERIFY2(!csv.contains(QString::fromUtf8(name)), name);
        QVERIFY(!pdfText(m_dir.filePath(QStringLiteral("book.pdf"))).contains(QStringLiteral("PNG")));
    }

    // A record saved again as UTF-8 reads as it was written, with a remark.
    void utf8Record()
    {
        // Only the presence of the encoding remark is checked here; other remarks on the file
        // would not fail the test.
        const QStringList found = remarks(QStringLiteral("yakovlev-utf8.zay"));
        QVERIFY2(found.contains(QStringLiteral("файл в кодировке UTF-8, а не Windows-1251, в которой его пишет анкета: "
                                               "прочитан как UTF-8")),
            qPrintable(found.join(u'\n')));
        const QString csv = utf8(fileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
        // The leading line break ties the match to the start of a row. "Ё" and the rest of the
        // name come out right only if the bytes were decoded as UTF-8.
        QVERIFY(csv.contains(QStringLiteral("\r\nЯковлев;Ёжин;Олегович;М;Хвалынск;иногородний;21.06.1988;")));
    }

    // Remarks on what looks wrong, and none on real answers that equal initial texts ("Иван",
    // "Иванович"); every remark of the file, in order.
    void suspicious_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // One wording for three spellings; each row below puts the city in as its record has it.
        const QString hostCity = QStringLiteral("строка 4 (город): «%1» - это Санкт-Петербург, но не выбранный из "
                                                "списка анкеты, поэтому ответы о приезде сохранены и учтены");
        // The remarks come by line number, 5, 31, 33, and the order is part of the comparison.
        QTest::newRow("the picker's initial date, malformed e-mails")
            << QStringLiteral("initial-date.zay")
            << QStringList {QStringLiteral("строка 5 (дата рождения): «01.01.2001» - начальная дата анкеты, "
                                           "вероятно, дату не выбрали"),
                   QStringLiteral("строка 31 (контактный e-mail): «ivanov@@mail.ru» - не адрес e-mail"),
                   QStringLiteral("строка 33 (e-mail для сборника тезисов): «нет» - не адрес e-mail")};
        // The age is the difference of the years alone: 2026 - 1850 = 176. A dash is an answer
        // that is no address, unlike the empty line in the next row, which gets the wording for a
        // missing address.
        QTest::newRow("born 1850, a dash for the e-mail")
            << QStringLiteral("born-1850.zay")
            << QStringList {QStringLiteral("строка 5 (дата рождения): «12.05.1850» - невозможный возраст в 2026 году "
                                           "(лет: 176)"),
                   QStringLiteral("строка 31 (контактный e-mail): «-» - не адрес e-mail")};
        QTest::newRow("born after the conference, no e-mail")
            << QStringLiteral("born-2030.zay")
            << QStringList {QStringLiteral("строка 5 (дата рождения): «01.01.2030» - позже года конференции (2026)"),
                   QStringLiteral("строка 31 (контактный e-mail): адрес не указан")};
        QTest::newRow("СПб") << QStringLiteral("spb-short.zay") << QStringList {hostCity.arg(QStringLiteral("СПб"))};
        QTest::newRow("г. Санкт-Петербург")
            << QStringLiteral("spb-g.zay") << QStringList {hostCity.arg(QStringLiteral("г. Санкт-Петербург"))};
        QTest::newRow("Санкт Петербург") << QStringLiteral("spb-space.zay")
                                         << QStringList {hostCity.arg(QStringLiteral("Санкт Петербург"))};
        // The name and patronymic equal the initial texts but the surname does not, so no remark
        // is due. The report test in tst_exporter.cpp has all three equal and does expect one.
        QTest::newRow("Иван Иванович, a real answer") << QStringLiteral("kuznetsov.zay") << QStringList();
    }
    void suspicious()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        QCOMPARE(remarks(name), expected);
    }

    // Days as the questionnaire offers them and as participants type them, in any case, in their
    // order: "before" a day just ahead of it, "after" just behind.
    void days_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("day"); // as the counts show it, "" for no day
        QTest::newRow("offered") << QStringLiteral("17 апреля") << QStringLiteral("17 апреля");
        QTest::newRow("capitals") << QStringLiteral("17 АПРЕЛЯ") << QStringLiteral("17 апреля");
        QTest::newRow("capital first") << QStringLiteral(" 17 Апреля ") << QStringLiteral("17 апреля");
        QTest::newRow("short month") << QStringLiteral("17 апр.") << QStringLiteral("17 апреля");
        // The month is recognised in the nominative, but the counts show it in the genitive, as
        // the questionnaire does.
        QTest::newRow("nominative") << QStringLiteral("1 Май") << QStringLiteral("1 мая");
        QTest::newRow("numbers") << QStringLiteral("17.04") << QStringLiteral("17 апреля");
        QTest::newRow("numbers with a year") << QStringLiteral("17.04.2026") << QStringLiteral("17 апреля");
        // The year is shown only when it differs from the conference's, here 2026, so that days of
        // another year are not counted with the offered ones.
        QTest::newRow("another year") << QStringLiteral("17.04.2027") << QStringLiteral("17 апреля 2027");
        QTest::newRow("before, offered") << QStringLiteral("Раньше 16 апреля") << QStringLiteral("Раньше 16 апреля");
        QTest::newRow("before, typed") << QStringLiteral("до 16.04") << QStringLiteral("Раньше 16 апреля");
        QTest::newRow("after, in capitals")
            << QStringLiteral("ПОЗДНЕЕ 21 АПРЕЛЯ") << QStringLiteral("Позднее 21 апреля");
        QTest::newRow("no day") << QStringLiteral("на днях") << QString();
        // A number alone is not enough: without a month the text names no day and falls among
        // those sorted last.
        QTest::newRow("no month") << QStringLiteral("17 числа") << QString();
        QTest::newRow("the initial text") << QStringLiteral("Выберите дату") << QString();
    }
    void days()
    {
        QFETCH(QString, typed);
        QFETCH(QString, day);
        // The year serves twice: it completes a day typed without one, and in text() it decides
        // whether the year is shown.
        const RecordDates::DayOrder order = RecordDates::dayOrder(typed, 2026);
        QCOMPARE(order.date.isValid() ? order.text(2026) : QString(), day);
        const RecordDates::DayOrder on16 = RecordDates::dayOrder(QStringLiteral("16 апреля"), 2026);
        // Runs only for rows whose date is 16 April itself, where the date cannot decide the
        // order. Such a value must sort ahead of the plain day exactly when its side is negative.
        if (order.date == on16.date)
            QCOMPARE(order < on16, order.side < 0);
    }

    // The counts and the meeting list go by day: the days typed otherwise with the offered ones,
    // "Раньше 16 апреля" first, a text that names no day last.
    void daysInTheWorkbook()
    {
        if (m_python.isEmpty())
            QSKIP("python3-openpyxl is not installed (tools/install-deps installs it)");
        const Sheet counts = named(m_sheets, QStringLiteral("Итоги"));
        const int first = counts.rowOf(QStringLiteral("По дню приезда"));
        // The loop starts just below this heading, so a heading not found must stop the test
        // first.
        QVERIFY(first > 0);
        QStringList days;
        // Reads to the end of the sheet, so the arrival days must stay the last section of
        // "Итоги": rows added below them would be taken for days.
        for (int r = first + 1; r < counts.rows.size(); ++r) {
            const QJsonArray row = counts.rows.at(r).toArray();
            // A row is an array of cells and a cell an array with its value second, hence
            // at(0)...at(1) for the label and at(1)...at(1) for the count.
            days.append(QStringLiteral("%1=%2")
                            .arg(row.at(0).toArray().at(1).toString())
                            .arg(row.at(1).toArray().at(1).toInt()));
        }
        // 1 + 1 + 10 + 1 = 13, the same number that the sheet gives for the visitors who will
        // come.
        QCOMPARE(days,
            (QStringList {QStringLiteral("Раньше 16 апреля=1"), QStringLiteral("16 апреля=1"),
                QStringLiteral("17 апреля=10"), QStringLiteral("на днях=1")}));
        const QStringList arrivals = named(m_sheets, QStringLiteral("Встреча")).values(1);
        QCOMPARE(arrivals.first(), QStringLiteral("Раньше 16 апреля"));
        QCOMPARE(arrivals.at(1), QStringLiteral("16 апреля"));
        QCOMPARE(arrivals.last(), QStringLiteral("на днях"));
        // The meeting list keeps the text as typed and only sorts by the day read from it, while
        // the counts put both spellings under "17 апреля".
        QVERIFY(arrivals.contains(QStringLiteral("17.04")) && arrivals.contains(QStringLiteral("17 АПРЕЛЯ")));
    }

    // The book: each person once, the copy that counts marked with the others, the remarks shown,
    // the name on every page.
    void book()
    {
        const QString text = pdfText(m_dir.filePath(QStringLiteral("book.pdf")));
        // Without pdftotext there is no text to look into, so the test is skipped rather than
        // failed.
        if (text.isEmpty())
            QSKIP("poppler-utils (pdftotext) are not installed");
        // The line feed ends the name, so a continuation heading, which goes on after it, is not
        // counted. The next check uses the common start of smirnova-a.zay and smirnova-b.zay: one
        // page for the two copies.
        QCOMPARE(text.count(QStringLiteral("Смирнова Ольга Петровна\n")), 1);
        QCOMPARE(text.count(QStringLiteral("Файл заявки: in/smirnova")), 1);
        QVERIFY(text.contains(QStringLiteral("Повтор: учтена из 2 копий; другие: in/orlov-2.zay")));
        // The later file has no page because it is cut; the older complete one stands for the
        // person.
        QVERIFY(!text.contains(QStringLiteral("Файл заявки: in/petrov-resent.zay")));
        QVERIFY(text.contains(QStringLiteral("Файл заявки: in/petrov.zay")));
        QVERIFY(text.contains(QStringLiteral("«ivanov@@mail.ru» - не адрес e-mail")));
        // pdftotext ends a page with a form feed, so the split leaves an empty last part, which is
        // dropped.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(text.contains(QStringLiteral("Начальнова Дарья Игоревна (продолжение, страница 2)\n")));
        // A page is either a continuation, its first line ending in ", страница 2)", or a first
        // page with the file in its second line. An application running on to a third page would
        // fail here, as would a page of another kind.
        for (const QString &page : pages)
            QVERIFY2(page.section(u'\n', 0, 0).endsWith(QStringLiteral(", страница 2)"))
                    || page.section(u'\n', 1, 1).startsWith(QStringLiteral("Файл заявки: ")),
                qPrintable(page.left(200)));
    }

    // The sheets beyond the main path: a speaker with no rubric, an arrival day that names no day,
    // cities differing only in case, the host city however spelt, the talk forms, the beds.
    void sheetsBeyondTheMainPath()
    {
        if (m_python.isEmpty())
            QSKIP("python3-openpyxl is not installed (tools/install-deps installs it)");
        const Sheet speakers = named(m_sheets, QStringLiteral("Доклады по рубрикам"));
        const qsizetype kuznetsov = speakers.values(1).indexOf(QStringLiteral("Кузнецов Иван Иванович"));
        // indexOf() gives -1 for a missing name, which must not reach at() below. Both columns run
        // in parallel, so one index serves the two.
        QVERIFY(kuznetsov >= 0);
        QCOMPARE(speakers.values(0).at(kuznetsov), QStringLiteral("(рубрика не выбрана)"));

        const Sheet counts = named(m_sheets, QStringLiteral("Итоги"));
        // Number beside the first such label at or below the given row, or -1 if there is none or
        // the cell holds no number. Starting at a section's heading keeps an equal label in an
        // earlier section from being taken; -1 tells a missing row from a count of 0.
        const auto count = [&](const QString &label, int after = 0) {
            for (int r = after; r < counts.rows.size(); ++r)
                if (counts.rows.at(r).toArray().at(0).toArray().at(1).toString() == label)
                    return counts.rows.at(r).toArray().at(1).toArray().at(1).toInt(-1);
            return -1;
        };
        const int cities = counts.rowOf(QStringLiteral("По городам"));
        QCOMPARE(count(QStringLiteral("Хвалынск"), cities), 8); // "хвалынск" among them
        QCOMPARE(count(QStringLiteral("хвалынск"), cities), -1);
        QCOMPARE(count(QStringLiteral("Санкт-Петербург"), cities), 3); // "СПб", "г. ...", "Санкт Петербург"
        QCOMPARE(
            count(QStringLiteral("Экспериментальная работа"), counts.rowOf(QStringLiteral("По форме доклада"))), 13);
        QCOMPARE(count(QStringLiteral("Иногородних, которые приедут")), 13);

        // Nights from the days named; "на днях" names none.
        const Sheet dormitory = named(m_sheets, QStringLiteral("Общежитие"));
        // values() leaves the heading row out and cell() counts it as row 0, hence the + 1.
        const auto nights = [&](const QString &name) {
            return dormitory.cell(int(dormitory.values(0).indexOf(name)) + 1, QStringLiteral("Ночей"));
        };
        // 21 - 16 = 5 nights. The letter before the colon tells the kind of cell, here a number,
        // so a count written as text would fail.
        QCOMPARE(
            nights(QStringLiteral("Будущев Кузьма Сергеевич")), QStringLiteral("n:5")); // from the 16th to the 21st
        QCOMPARE(nights(QStringLiteral("Старцев Кузьма Сергеевич")), QString());
        const Sheet beds = named(m_sheets, QStringLiteral("Места по ночам"));
        QCOMPARE(beds.header(4), QStringLiteral("Гражданство: РФ"));
        QCOMPARE(beds.cell(1, QStringLiteral("Ночь на")), QStringLiteral("d:2026-04-16"));
        QCOMPARE(beds.cell(1, QStringLiteral("Мест")), QStringLiteral("n:2"));
        QCOMPARE(beds.cell(2, QStringLiteral("Мест")), QStringLiteral("n:11"));
        QCOMPARE(beds.cell(2, QStringLiteral("Женщин")), QStringLiteral("n:2"));
        // A bed whose days could not be read is told in a closing line, so that the organisers do
        // not miss it.
        QCOMPARE(beds.values(0).constLast(),
            QStringLiteral("Дни приезда или отъезда не прочитаны, мест: 1 (см. «Общежитие»)"));
    }

    // Every list gives the participant's number and when the application came (its file's time of
    // change); the number is the same in another run from other paths, and copies share it. The
    // main sheet holds "О себе"; the mailing list one row a person, with a usable address.
    void participantsAcrossRuns()
    {
        if (m_python.isEmpty())
            QSKIP("python3-openpyxl is not installed (tools/install-deps installs it)");
        const Sheet main = named(m_sheets, QStringLiteral("Главное"));
        // Finds the column by its title, so that one function serves lists laid out differently; +
        // 1 steps over the heading row.
        const auto rowOfFile = [](const Sheet &sheet, const QString &file) {
            return int(sheet.values(sheet.column(QStringLiteral("Файл"))).indexOf(file)) + 1;
        };
        const int petrov = rowOfFile(main, QStringLiteral("in/petrov.zay"));
        const QString number = main.cell(petrov, QStringLiteral("Участник №"));
        // The number is kept as text ("s:") of exactly six digits, so leading zeros are not lost.
        QVERIFY(QRegularExpression(QStringLiteral("^s:\\d{6}$")).match(number).hasMatch());
        QCOMPARE(
            main.cell(rowOfFile(main, QStringLiteral("in/petrov-resent.zay")), QStringLiteral("Участник №")), number);
        QVERIFY(main.cell(rowOfFile(main, QStringLiteral("in/petrov-namesake.zay")), QStringLiteral("Участник №"))
            != number);
        // The day set on the copy in initTestCase(), so this date comes from the file and not from
        // the record or the run.
        QCOMPARE(main.cell(petrov, QStringLiteral("Получена")), QStringLiteral("d:2026-03-01"));
        QCOMPARE(main.cell(petrov, QStringLiteral("О себе")),
            QStringLiteral("s:Люблю горы;\nи \"тихую\" охоту\n\nПишу стихи."));
        for (const QString &list :
            {QStringLiteral("Общежитие"), QStringLiteral("Встреча"), QStringLiteral("Рассылка")}) {
            const Sheet sheet = named(m_sheets, list);
            QCOMPARE(
                sheet.cell(rowOfFile(sheet, QStringLiteral("in/petrov.zay")), QStringLiteral("Участник №")), number);
        }

        // The same bytes under another name, in another folder and without the other records. An
        // equal number therefore cannot come from the path or from the place in the list.
        QTemporaryDir again;
        QVERIFY(QFile::copy(file(QStringLiteral("petrov.zay")), again.filePath(QStringLiteral("z.zay"))));
        const QString book = again.filePath(QStringLiteral("again.xlsx"));
        QCOMPARE(exporter({QStringLiteral("--xlsx"), book, again.path()}).exitCode, 0);
        const Sheet other = named(readWorkbook(m_python, book), QStringLiteral("Главное"));
        QCOMPARE(other.cell(1, QStringLiteral("Участник №")), number);

        const Sheet mailing = named(m_sheets, QStringLiteral("Рассылка"));
        // One heading and 13 people: 16 records less the three copies that do not count
        // (petrov-resent, smirnova-a, orlov-2). Namesakes keep rows of their own.
        QCOMPARE(mailing.rows.size(), 1 + 13);
        const int darya = int(mailing.values(0).indexOf(QStringLiteral("Начальнова Дарья Игоревна"))) + 1;
        // Neither address is usable, so the cell is empty, but the person stays on the list.
        QCOMPARE(mailing.cell(darya, QStringLiteral("E-mail")), QString()); // "ivanov@@mail.ru" and "нет"
        QCOMPARE(mailing.cell(rowOfFile(mailing, QStringLiteral("in/petrov.zay")), QStringLiteral("E-mail")),
            QStringLiteral("s:petrov@example.ru"));
    }

    // What is taken for a record, beyond the folder's files: records as hand-edited or cut, and
    // texts and data that are none.
    void recognition_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Compared whole, while the next column is only the start of the text; an empty notARecord
        // means that the bytes are a record.
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("notARecord"); // its start
        const QByteArray full = fileBytes(golden(QStringLiteral("a-full.zay")));
        QByteArray controls = full;
        controls.replace("Память и речь", "Память\x01 и\x1b речь");
        QTest::newRow("Windows-1251") << full << QString() << QString();
        QTest::newRow("control characters in answers") << controls << QString() << QString();
        QTest::newRow("cut after the sex line")
            << recordBytes({{}, {}, {}, QStringLiteral("Ж")}) << QString() << QString();
        QTest::newRow("a Latin M for the sex")
            << fileBytes(golden(QStringLiteral("d-coming.zay"))) << QString() << QString();
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbf") + Cp1251::decode(full).toUtf8()
            << QStringLiteral(
                   "файл в кодировке UTF-8, а не Windows-1251, в которой его пишет анкета: прочитан как UTF-8")
            << QString();
        // utf16() gives two bytes a character in the machine's own byte order, and the byte-order
        // mark put first tells the reader which order that is.
        QString utf16 = Cp1251::decode(full);
        utf16.prepend(QChar::ByteOrderMark);
        QTest::newRow("UTF-16, as a text editor saves it")
            << QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)
            << QStringLiteral(
                   "файл в кодировке UTF-16, а не Windows-1251, в которой его пишет анкета: прочитан как UTF-16")
            << QString();
        QTest::newRow("spaces and line breaks")
            << QByteArray(" \r\n\r\n") << QString() << QStringLiteral("в файле одни пробелы");
        QTest::newRow("a letter in UTF-8")
            << QStringLiteral("Здравствуйте!\nВо вложении\nзаявка.\nС уважением,\nМ. Ли").toUtf8() << QString()
            << QStringLiteral("текст не по макету заявки (в строке 3 нет");
        QByteArray flags = full;
        // The line breaks on both sides limit the change to lines that are exactly "0". Neighbours
        // share a break, so in a run of such lines every other one is changed, which is enough to
        // spoil the layout.
        flags.replace("\r\n0\r\n", "\r\nнет\r\n");
        QTest::newRow("flags not in their form")
            << flags << QString() << QStringLiteral("текст не по макету заявки (из 39 строк");
        // The length is given because the data hold zero bytes; without it the array would end
        // after five bytes.
        QTest::newRow("an archive") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << QString()
                                    << QStringLiteral("двоичные данные (ZIP)");
    }
    void recognition()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, remark);
        QFETCH(QString, notARecord);
        const RecordText::Reading reading = RecordText::read(bytes);
        QCOMPARE(reading.remark, remark);
        // Every text starts with an empty one, so the case of a record needs its own check that
        // nothing was reported.
        QVERIFY2(notARecord.isEmpty() ? reading.notARecord.isEmpty() : reading.notARecord.startsWith(notARecord),
            qPrintable(reading.notARecord));
        // The sex must be one character after decoding; Cyrillic UTF-8 left undecoded would give
        // two.
        if (notARecord.isEmpty())
            QCOMPARE(reading.lines.line(3).size(), 1);
        if (!remark.isEmpty()) // read as written, without the byte-order mark
            QCOMPARE(reading.lines.line(0), QStringLiteral("Петров-Водкин"));
    }

    // Namesakes stay two people; copies name the one that counts and why.
    void copies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remark"); // the first remark on copies or namesakes
        QTest::newRow("namesake without a patronymic")
            << QStringLiteral("petrov-no-patronymic.zay")
            << QStringLiteral("тёзка заявки in/petrov-namesake.zay: имя то же, но ни дата рождения, ни паспорт, ни "
                              "e-mail не совпадают, поэтому это другой человек");
        // Damage outweighs time: this copy is four days newer and still loses. Eight differing
        // fields are named and the rest counted, here 8 + 5 = 13.
        QTest::newRow("newer copy cut short")
            << QStringLiteral("petrov-resent.zay")
            << QStringLiteral("повтор заявки in/petrov.zay, учтена та (эта повреждена, а та цела): совпадают имя, дата "
                              "рождения, паспорт, e-mail; отличаются: Номер статуса, Свой статус, Без кафедры, "
                              "Название работы, Рубрики, Номер жанра, Цитируемые авторы, Другие цитируемые авторы, и "
                              "ещё 5");
        QTest::newRow("equal times, fewer answers")
            << QStringLiteral("smirnova-a.zay")
            << QStringLiteral("повтор заявки in/smirnova-b.zay, учтена та (время изменения то же, а в той больше "
                              "ответов): совпадают имя, дата рождения, паспорт, e-mail; отличаются: Научный "
                              "руководитель, Должность и степень руководителя");
        // With time and number of answers equal, the file order decides, so orlov-1.zay counts and
        // the choice is the same in each run.
        QTest::newRow("equal times, as many answers")
            << QStringLiteral("orlov-2.zay")
            << QStringLiteral("повтор заявки in/orlov-1.zay, учтена та (время изменения то же и ответов столько же, а "
                              "та раньше по порядку файлов): совпадают имя, дата рождения, паспорт, e-mail; "
                              "отличаются: Имя, Название работы");
    }
    void copies()
    {
        QFETCH(QString, name);
        QFETCH(QString, remark);
        const QStringList found = remarks(name);
        // Other remarks may come before the one on copies, so the first that starts with either
        // word is sought, and its absence is checked before it is read.
        const auto first = std::find_if(found.cbegin(), found.cend(), [](const QString &r) {
            return r.startsWith(QStringLiteral("тёзка")) || r.startsWith(QStringLiteral("повтор"));
        });
        QVERIFY2(first != found.cend(), qPrintable(found.join(u'\n')));
        QCOMPARE(*first, remark);
        // A copy that counts must not itself be called a repeat, or the organisers would find no
        // application left to use.
        for (const char *counted : {"petrov.zay", "petrov-namesake.zay", "smirnova-b.zay", "orlov-1.zay"})
            QVERIFY2(
                !remarks(QString::fromUtf8(counted)).join(u'\n').contains(QStringLiteral("повтор заявки")), counted);
    }
};

// Needs no display: the exporter runs as a process of its own. The .moc file is included below the
// class because the class is defined in this source file.
QTEST_GUILESS_MAIN(TestCommittee)
#include "tst_committee.moc"
