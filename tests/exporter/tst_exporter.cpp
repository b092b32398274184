/*
 * Starts the exporter as a separate process and checks its exit code, both output streams and the
 * files it writes. Inputs are the golden and host-city records or variants of them made in a
 * temporary folder, and the class holds no state, so a test does not depend on another having run.
 * Tables are read back by Python's csv module and PDF pages by the poppler tools; where a tool is
 * not installed, the checks that need it are skipped. The report goes to standard output unless
 * the table takes that stream, then to standard error, and the tests choose the stream to read
 * accordingly.
 */
#include "ExporterRuns.h"
#include "record/LineText.h"
#include "support/InstalledTranslation.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ExporterRuns;

namespace {

// The rows of a CSV file as Python's csv module reads them.
QJsonArray readByPython(const QString &python, const QString &csvPath, const QString &separator)
{
    // Gives an empty array when Python does not start, takes over a minute or ends with an error,
    // so the callers' check of the row count fails. strict=True makes bad quoting such an error,
    // utf-8-sig drops a byte-order mark before the first heading, and newline='' leaves line
    // breaks inside cells to the csv module.
    QProcess process;
    // The arguments go to Python without a shell, so a separator such as ";" needs no quoting.
    // After "-c" the path is sys.argv[1] and the separator sys.argv[2].
    process.start(python,
        {QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                           "json.dump(rows, sys.stdout)\n"),
            csvPath, separator});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // json.dump writes non-ASCII characters as escapes by default, so Python's output encoding
    // does not matter here.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

} // namespace

class TestExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The golden records: a full application with ";" and quotation marks in its texts, a
    // host-city participant's record with LF line breaks, a participant who comes alone.
    void goldenCsv_data()
    {
        QTest::addColumn<QStringList>("csvOption");
        // Tells both where the table is looked for and, by the opposite stream, where the report
        // must be.
        QTest::addColumn<bool>("toStandardOutput");
        // The file name only holds the place: the test puts a path in its temporary folder there.
        QTest::newRow("to a file") << QStringList {QStringLiteral("--csv"), QStringLiteral("out.csv")} << false;
        QTest::newRow("to standard output by default") << QStringList() << true;
        QTest::newRow("to standard output by \"-\"")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("-")} << true;
    }
    void goldenCsv()
    {
        QFETCH(QStringList, csvOption);
        QFETCH(bool, toStandardOutput);
        QTemporaryDir dir;
        // Fails at once if the expected table is missing, instead of later as a difference between
        // tables.
        QVERIFY(QFile::copy(Data + QStringLiteral("/golden.csv"), dir.filePath(QStringLiteral("expected.csv"))));
        QVERIFY(QDir(Data).exists(QStringLiteral("golden")));
        QStringList arguments = csvOption;
        // Only the row that writes to a file gets here, and it has two entries; the list of the
        // default row is empty and has no entry 1.
        if (!toStandardOutput)
            arguments[1] = dir.filePath(QStringLiteral("out.csv"));
        // Named relatively because the table's last column holds the path as it was reached,
        // "golden/a-full.zay", and must be the same on any machine.
        const Run run = exporter(arguments << QStringLiteral("golden"));
        QCOMPARE(run.exitCode, 0);

        const QByteArray expected = fileBytes(dir.filePath(QStringLiteral("expected.csv")));
        const QByteArray csv = toStandardOutput ? run.out : fileBytes(dir.filePath(QStringLiteral("out.csv")));
        // Compared byte for byte, so the encoding, the quoting and the line breaks are fixed as
        // well as the answers.
        QCOMPARE(csv, expected);
        // The report goes where the table does not.
        const QString report = utf8(toStandardOutput ? run.err : run.out);
        QVERIFY2(report.contains(QStringLiteral("Прочитано файлов: 3\nЗаписано строк: 3\n")), qPrintable(report));
    }

    void csvReadBackByPython_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("semicolon") << QStringLiteral(";");
        QTest::newRow("comma") << QStringLiteral(",");
    }
    void csvReadBackByPython()
    {
        QFETCH(QString, separator);
        // The csv and json modules come with Python, so plain python3 is enough here.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
        const Run run = exporter(
            {QStringLiteral("--separator"), separator, QStringLiteral("--csv"), csvPath, QStringLiteral("golden")});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray rows = readByPython(python, csvPath, separator);
        // The heading and three records. An empty array from readByPython() also stops the test
        // here, before the rows are used.
        QCOMPARE(rows.size(), 4);

        const QJsonArray header = rows.at(0).toArray();
        QCOMPARE(header.at(0).toString(), QStringLiteral("Фамилия"));
        QCOMPARE(header.at(header.size() - 1).toString(), QStringLiteral("Файл"));
        // Looks the column up by its title, so the test does not depend on the order of columns. A
        // title not found gives a text of its own, not an empty one, which would pass where an
        // empty cell is expected.
        const auto cell = [&](int row, const QString &title) {
            for (qsizetype c = 0; c < header.size(); ++c)
                if (header.at(c).toString() == title)
                    return rows.at(row).toArray().at(c).toString();
            return QStringLiteral("<no column %1>").arg(title);
        };
        // A separator or line break left unquoted would split a cell or a row and change the
        // number of cells.
        for (qsizetype r = 1; r < rows.size(); ++r)
            QCOMPARE(rows.at(r).toArray().size(), header.size());

        QCOMPARE(cell(1, QStringLiteral("Файл")), QStringLiteral("golden/a-full.zay"));
        QCOMPARE(cell(1, QStringLiteral("Фамилия")), QStringLiteral("Петров-Водкин"));
        QCOMPARE(cell(1, QStringLiteral("Пол")), QStringLiteral("М"));
        // Holds ";" and quotation marks, so it needs quoting when the separator is the semicolon;
        // the next answer holds a comma and does the same for the other run.
        QCOMPARE(cell(1, QStringLiteral("Название работы")), QStringLiteral("Память и речь: \"тонкие\" места; обзор"));
        QCOMPARE(cell(1, QStringLiteral("Должность и степень руководителя")), QStringLiteral("профессор, доктор наук"));
        // Check lists from their flags, each item whole.
        QCOMPARE(cell(1, QStringLiteral("Математические методы")),
            QStringLiteral("Кластерный анализ; Метод \"главных компонент\""));
        // Line breaks inside an answer, even an empty line, must come back as one cell.
        QCOMPARE(cell(1, QStringLiteral("О себе")), QStringLiteral("Люблю горы;\nи \"тихую\" охоту\n\nПишу стихи."));
        QCOMPARE(cell(1, QStringLiteral("Без кафедры")), QStringLiteral("да"));
        // A rubric has a column of its own besides the joined list, with "да" or "нет" rather than
        // an empty cell.
        QCOMPARE(cell(1, QStringLiteral("Рубрика: Память")), QStringLiteral("да"));
        QCOMPARE(cell(1, QStringLiteral("Рубрика: Политическая психология")), QStringLiteral("нет"));
        QCOMPARE(cell(1, QStringLiteral("Встретить")), QStringLiteral("да"));

        QCOMPARE(cell(2, QStringLiteral("Жанр")), QStringLiteral("\"Есть идея...\"/Постановка проблемы"));
        QCOMPARE(cell(2, QStringLiteral("Рубрики")), QStringLiteral("Адатация, адаптивность, дезадаптация"));
        // The date stays as the record has it, without zeros added.
        QCOMPARE(cell(2, QStringLiteral("Дата рождения")), QStringLiteral("1.2.1985"));
        // From the host city: no travel question was asked, whatever the lines hold.
        QCOMPARE(cell(2, QStringLiteral("Местный или иногородний")), QStringLiteral("местный"));
        QCOMPARE(cell(2, QStringLiteral("Приедет")), QString());
        QCOMPARE(cell(2, QStringLiteral("Нужно общежитие")), QString());
        QCOMPARE(cell(2, QStringLiteral("Серия и номер паспорта")), QString());

        // Both separators and a quotation mark in one cell, so the quoting is tried in each of the
        // two runs.
        QCOMPARE(cell(3, QStringLiteral("О себе")), QStringLiteral("Интересы: ; , \" и всё"));
        QCOMPARE(cell(3, QStringLiteral("Пол")), QStringLiteral("Ж")); // a Latin "M" is not "М"
        // Comes, not met: the station and departure city the lines hold were not asked.
        QCOMPARE(cell(3, QStringLiteral("Встретить")), QStringLiteral("нет"));
        QCOMPARE(cell(3, QStringLiteral("Вокзал")), QString());
        QCOMPARE(cell(3, QStringLiteral("Рубрики")), QStringLiteral("Эмоции")); // the flag, not the empty summary
    }

    // The host city as Save knows it (exactly, from the city box) asks no travel answers; spelt
    // otherwise, in the box or beside it, it got them as any other city, so they count, and the
    // organisers are told.
    void hostCityNotChosenFromTheList()
    {
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
        const Run run = exporter({QStringLiteral("--csv"), csvPath, QStringLiteral("host-city")});
        QCOMPARE(run.exitCode, 0);
        // Starts with the colon so that it can be joined to a file's name; %1 is the city as the
        // record has it.
        const QString remark = QStringLiteral(": строка 4 (город): «%1» - это Санкт-Петербург, но не выбранный из "
                                              "списка анкеты, поэтому ответы о приезде сохранены и учтены");
        // The whole report is compared: listed.zay must get no remark, and the last, empty entry
        // is what follows the final line feed. The exit code above is 0 although there are
        // remarks, because every file was read.
        QCOMPARE(utf8(run.out).split(u'\n'),
            QStringList({
                QStringLiteral("Найдено файлов: 3"),
                QStringLiteral("Прочитано файлов: 3"),
                QStringLiteral("Записано строк: 3"),
                QStringLiteral("Замечания (2):"),
                QStringLiteral("host-city/lower-case.zay") + remark.arg(QStringLiteral("санкт-петербург")),
                QStringLiteral("host-city/other-field.zay") + remark.arg(QStringLiteral("Санкт-Петербург")),
                QString(),
            }));

        // Python is looked for only now, so the report is checked even where it is missing.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        const QJsonArray rows = readByPython(python, csvPath, QStringLiteral(";"));
        QCOMPARE(rows.size(), 4);
        const QJsonArray header = rows.at(0).toArray();
        // All cells below the title, in the order of the rows. A title that does not exist gives
        // an empty list, which none of the expected lists equals.
        const auto cells = [&](const QString &title) {
            QStringList column;
            for (qsizetype c = 0; c < header.size(); ++c)
                if (header.at(c).toString() == title)
                    for (qsizetype r = 1; r < rows.size(); ++r)
                        column.append(rows.at(r).toArray().at(c).toString());
            return column;
        };
        QCOMPARE(cells(QStringLiteral("Файл")),
            (QStringList {QStringLiteral("host-city/listed.zay"), QStringLiteral("host-city/lower-case.zay"),
                QStringLiteral("host-city/other-field.zay")}));
        QCOMPARE(cells(QStringLiteral("Местный или иногородний")),
            (QStringList {QStringLiteral("местный"), QStringLiteral("иногородний"), QStringLiteral("иногородний")}));
        // In the order of the files: nothing for the city chosen from the list, "да" for the two
        // other spellings. The same pattern must hold for each travel question.
        const QStringList asked = {QString(), QStringLiteral("да"), QStringLiteral("да")};
        QCOMPARE(cells(QStringLiteral("Приедет")), asked);
        QCOMPARE(cells(QStringLiteral("Нужно общежитие")), asked);
        QCOMPARE(cells(QStringLiteral("Встретить")), asked);
        const QString passport = QStringLiteral("40 02 123456");
        QCOMPARE(cells(QStringLiteral("Серия и номер паспорта")), (QStringList {QString(), passport, passport}));
        const QString station = QStringLiteral("Московский");
        QCOMPARE(cells(QStringLiteral("Вокзал")), (QStringList {QString(), station, station}));
    }

    // One page per application, with only the answers that apply. Run without a platform set,
    // as on a server: the exporter needs no display.
    void pdfPages_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("changes"); // "line=text", to the full application
        // Expected both as the title in the PDF's properties and as the first line of the page.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        // Must not occur anywhere in the page's text. Headings are listed as well as answers, so
        // an empty field with its heading fails too.
        QTest::addColumn<QStringList>("left_out");
        // The unchanged full record, in which each conditional question applies. The authors come
        // from the flags; "Абрамова" must not appear.
        QTest::newRow("comes, dormitory, met, own status")
            << QStringLiteral("a-full") << QStringList() << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("Свой статус"), QStringLiteral("соискатель"), QStringLiteral("Дата приезда"),
                   QStringLiteral("17 апреля"), QStringLiteral("Серия и номер паспорта"),
                   QStringLiteral("40 02 123456"), QStringLiteral("ОВД Хвалынска, 2000"), QStringLiteral("Вокзал"),
                   QStringLiteral("Московский"), QStringLiteral("Город отправления"), QStringLiteral("О себе"),
                   QStringLiteral("Пишу стихи."), QStringLiteral("petrov@example.ru"), QStringLiteral("иногородний"),
                   // every ticked item, from the flags, not the record's summary line
                   QStringLiteral("Абульханова-Славская К.А.; Адлер А.; Пиаже Ж.")}
            << QStringList {QStringLiteral("Абрамова")};
        QTest::newRow("own status for a status index above the last")
            << QStringLiteral("a-full") << QStringList {QStringLiteral("83=7")}
            << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("Свой статус"), QStringLiteral("соискатель")} << QStringList();
        // The typed status is still in the record, but with number 2 it does not apply and must
        // not be printed.
        QTest::newRow("own status only for its index")
            << QStringLiteral("a-full") << QStringList {QStringLiteral("83=2")}
            << QStringLiteral("Петров-Водкин Кузьма Сергеевич") << QStringList()
            << QStringList {QStringLiteral("Свой статус")};
        QTest::newRow("host city: no travel questions, whatever the lines hold")
            << QStringLiteral("c-spb") << QStringList() << QStringLiteral("Сидорова Анна")
            << QStringList {QStringLiteral("местный"), QStringLiteral("Аспирант"), QStringLiteral("anna@example.org")}
            << QStringList {QStringLiteral("Приедет"), QStringLiteral("Свой статус"), QStringLiteral("вольнослушатель"),
                   QStringLiteral("Дата приезда"), QStringLiteral("Нужно общежитие"), QStringLiteral("паспорт"),
                   QStringLiteral("99 99 999999"), QStringLiteral("Вокзал"), QStringLiteral("О себе")};
        // Neither the case nor the spaces around it match the host city exactly, so the
        // participant counts as a visitor and the travel answers are printed.
        QTest::newRow("host city typed in another case, travel lines written")
            << QStringLiteral("a-full") << QStringList {QStringLiteral("4= санкт-петербург "), QStringLiteral("74=")}
            << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("иногородний"), QStringLiteral("Приедет"), QStringLiteral("Дата приезда"),
                   QStringLiteral("Нужно общежитие"), QStringLiteral("40 02 123456"), QStringLiteral("Московский")}
            << QStringList {QStringLiteral("местный")};
        // Only the answer on coming is changed; the date, passport and station stay in the record
        // from the full application and must all be left out.
        QTest::newRow("visiting, not coming, a stale meeting flag")
            << QStringLiteral("a-full") << QStringList {QStringLiteral("23=НЕ ЕДЕТ")}
            << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("Приедет"), QStringLiteral("иногородний")}
            << QStringList {QStringLiteral("Встретить"), QStringLiteral("Московский"), QStringLiteral("Дата приезда"),
                   QStringLiteral("40 02 123456")};
        // The questions on the dormitory and on being met are shown with their answers, but what
        // would follow from a "yes", such as the passport or the station, is not.
        QTest::newRow("comes without dormitory, not met")
            << QStringLiteral("d-coming") << QStringList() << QStringLiteral("Ли Мин")
            << QStringList {QStringLiteral("Дата приезда"), QStringLiteral("Раньше 16 апреля"),
                   QStringLiteral("Нужно общежитие"), QStringLiteral("Встретить на вокзале"),
                   QStringLiteral("Интересы: ; , \" и всё")}
            << QStringList {QStringLiteral("паспорт"), QStringLiteral("Кем и когда выдан"), QStringLiteral("Вокзал"),
                   QStringLiteral("Аэропорт"), QStringLiteral("Пекин"), QStringLiteral("Свой статус")};
        QTest::newRow("nameless record") << QStringLiteral(
            "a-full") << QStringList {QStringLiteral("0="), QStringLiteral("1="), QStringLiteral("2=")}
                                         << QStringLiteral("Заявка без имени")
                                         << QStringList {QStringLiteral("Личные данные"), QStringLiteral("Контакты")}
                                         << QStringList {QStringLiteral("Петров")};
    }
    void pdfPages()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, changes);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left_out);
        QTemporaryDir dir;
        QString recordPath = golden(record + QStringLiteral(".zay"));
        // Without changes the golden file itself is read; otherwise a variant is written, and the
        // golden file is never touched.
        if (!changes.isEmpty()) {
            QStringList lines = recordLines(recordPath);
            for (const QString &change : std::as_const(changes))
                lines[change.section(u'=', 0, 0).toInt()] = change.section(u'=', 1);
            // The variant keeps the record's name because the page's name is made from it and
            // checked below.
            recordPath = dir.filePath(record + QStringLiteral(".zay"));
            QVERIFY(writeBytes(recordPath, recordBytes(lines)));
        }
        // Not created here: the exporter has to make the folder itself.
        const QString folder = dir.filePath(QStringLiteral("pages"));
        QProcessEnvironment withoutPlatform = QProcessEnvironment::systemEnvironment();
        withoutPlatform.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const Run run = exporter({QStringLiteral("--pdf"), folder, recordPath}, Data, withoutPlatform);
        QCOMPARE(run.exitCode, 0);
        const QStringList pages = QDir(folder).entryList(QDir::Files);
        QCOMPARE(pages.size(), 1);
        // The record's name, a dash and eight hexadecimal digits, as in "a-full-0123abcd.pdf".
        QVERIFY2(QRegularExpression(QStringLiteral("^%1-[0-9a-f]{8}\\.pdf$").arg(record)).match(pages.at(0)).hasMatch(),
            qPrintable(pages.at(0)));
        const QString pdf = QDir(folder).filePath(pages.at(0));
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        // Without a table, the report goes to standard output.
        QVERIFY2(utf8(run.out).contains(QStringLiteral("Записано страниц PDF: 1\n")), run.out.constData());

        // The checks so far need no tool, so they hold everywhere; only the look into the PDF is
        // skipped.
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString properties = utf8(info.readAllStandardOutput());
        QVERIFY2(properties.contains(QStringLiteral("(A4)")), qPrintable(properties));
        // pdfinfo pads its labels to a fixed width, hence the spaces. The line feed after the
        // title makes sure that nothing follows it.
        QVERIFY2(properties.startsWith(QStringLiteral("Title:           %1\n").arg(title)), qPrintable(properties));

        const QString text = pdfText(pdf);
        QCOMPARE(text.section(u'\n', 0, 0), title);
        // On a failure the message carries the whole text of the page, so the cause can be seen
        // without running the exporter by hand.
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" is missing from:\n") + text));
        for (const QString &s : left_out)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" is shown in:\n") + text));
    }

    // Every kind of problem, each naming its file, in Russian, in the order the files are read: a
    // folder's files sorted by path and found below it whatever the case of ".zay", then the named
    // files; a file reached twice is read once.
    void report()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("sub")));
        // A folder with a record's ending: it must be neither counted as a file nor reported as
        // unreadable.
        QVERIFY(d.mkpath(QStringLiteral("folder.zay")));
        const auto path = [&](const char *name) { return d.filePath(QString::fromUtf8(name)); };
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), path("a.zay")));
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), path("copy.zay")));
        // Found although its ending is in capitals, and sorted ahead of "a.zay", since capitals
        // come before small letters.
        QVERIFY(QFile::copy(golden(QStringLiteral("c-spb.zay")), path("UPPER.ZAY")));
        // Has another ending, so a search through the folder must pass it by without a remark.
        QVERIFY(writeBytes(path("notes.txt"), "not a record"));
        // Differs from a.zay in case, spaces, the title of the work and the case of the e-mail. It
        // must still be known as the same person, while the fields compared as written are listed
        // as different.
        QVERIFY(writeVariant(path("sub/same-person.zay"),
            {{0, QStringLiteral(" петров-водкин ")}, {10, QStringLiteral("Другая работа")},
                {31, QStringLiteral("PETROV@example.ru")}}));
        const QStringList full = recordLines(golden(QStringLiteral("a-full.zay")));
        QVERIFY(writeBytes(path("sub/short.zay"), recordBytes(full.mid(0, 10) << QString())));
        // A day that does not exist and three lines that are no whole numbers; "3 " shows that
        // even a trailing space is not accepted.
        QVERIFY(writeVariant(path("values.zay"),
            {{0, QStringLiteral("Иной")}, {5, QStringLiteral("31.02.2001")}, {83, QStringLiteral("3 ")},
                {85, QStringLiteral("$X")}, {253, QStringLiteral("x")}}));
        QVERIFY(writeVariant(path("zero.zay"), {{0, QStringLiteral("Нулев")}, {5, QStringLiteral("30.12.1899")}}));
        // One day before 14.09.1752, the first date within the questionnaire's limits.
        QVERIFY(writeVariant(path("early.zay"), {{0, QStringLiteral("Ранний")}, {5, QStringLiteral("13.09.1752")}}));
        // The questionnaire's initial texts left where questions apply, and where they do not.
        QVERIFY(writeVariant(path("untouched.zay"),
            {{0, QStringLiteral("Иванов")}, {1, QStringLiteral("Иван")}, {2, QStringLiteral("Иванович")},
                {6, QStringLiteral("Например: Тарвинский государственный университет")},
                {10, QStringLiteral("Будьте, пожалуйста, кратки")}, {25, QStringLiteral("Выберите дату")},
                {27, QStringLiteral("Серия и номер паспорта")}, {84, QStringLiteral("Кем и когда выдан")},
                {30, QStringLiteral("Выберите вокзал")}, {29, QStringLiteral("(откуда отпраляется поезд/самолет)")},
                {32, QStringLiteral("В смысле, если это не ваш адрес")}}));
        // Passport and station hold initial texts as in untouched.zay, but here those questions do
        // not apply, so only the arrival date may be reported.
        QVERIFY(writeVariant(path("wait.zay"),
            {{0, QStringLiteral("Ждущий")}, {24, QStringLiteral("Не надо")}, {25, QStringLiteral("Выберите дату")},
                {27, QStringLiteral("Серия и номер паспорта")}, {80, QStringLiteral("0")},
                {30, QStringLiteral("Выберите вокзал")}}));
        // An empty date and a passport of two spaces: blanks count as no answer, and no initial
        // text is involved.
        QVERIFY(writeVariant(path("no-passport.zay"),
            {{0, QStringLiteral("Беспаспортный")}, {25, QString()}, {27, QStringLiteral("  ")}}));
        QFile huge(path("huge.zay"));
        // One byte over what a record may hold. resize() sets the length without the test having
        // to write 16 megabytes.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(LineText::Capacity + 1));
        huge.close();
        // The copies' times of change: the one in sub/ is the newest.
        const QDateTime now = QDateTime::currentDateTime();
        // same-person.zay was written just now and is thus the newest, so a.zay and copy.zay, 2
        // and 1 days old, lose to it by time. short.zay is the oldest, yet the reason given for it
        // must be the damage, which is looked at before the time.
        for (const auto &[name, daysAgo] :
            {std::pair("a.zay", 2), std::pair("copy.zay", 1), std::pair("sub/short.zay", 3)}) {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::ReadWrite)
                && f.setFileTime(now.addDays(-daysAgo), QFileDevice::FileModificationTime));
        }

        // a.zay is reached through the folder and again by name. It must be read once, under the
        // path found first, "./a.zay".
        const Run run = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("."),
                                     QStringLiteral("missing.zay"), QStringLiteral("a.zay")},
            dir.path());
        // huge.zay and missing.zay could not be read, which gives 1 although the table is complete
        // for the others.
        QCOMPARE(run.exitCode, 1);
        // Parts shared by the remarks on the three copies; each names the application that counts,
        // so that the organisers can find it.
        const QString sameAs = QStringLiteral("повтор заявки ./sub/same-person.zay, учтена та ");
        const QString sameAll = QStringLiteral("совпадают имя, дата рождения, паспорт, e-mail; отличаются: ");
        // Twelve files in the folder and missing.zay make 13 found; less huge.zay and missing.zay,
        // 11 are read. The 31 remarks are, file by file, 1 + 1 + 1 + 1 + 1 + 2 + 5 + 11 + 4 + 2 +
        // 1 + 1. A new check in the exporter that speaks up on one of these records changes both
        // the list and this number.
        QCOMPARE(utf8(run.out).split(u'\n'),
            QStringList({
                QStringLiteral("Найдено файлов: 13"),
                QStringLiteral("Прочитано файлов: 11"),
                QStringLiteral("Записано строк: 11"),
                QStringLiteral("Замечания (31):"),
                QStringLiteral("./UPPER.ZAY: строка 32 (чей e-mail): «В смысле, если это не ваш адрес» - начальный "
                               "текст анкеты, ответа нет"),
                QStringLiteral("./a.zay: ") + sameAs + QStringLiteral("(та новее): ") + sameAll
                    + QStringLiteral("Фамилия, Название работы, Контактный e-mail"),
                QStringLiteral("./copy.zay: ") + sameAs + QStringLiteral("(та новее): ") + sameAll
                    + QStringLiteral("Фамилия, Название работы, Контактный e-mail"),
                QStringLiteral("./early.zay: строка 5 (дата рождения): «13.09.1752» - дата вне пределов анкеты "
                               "(с 14.09.1752 по 31.12.9999)"),
                QStringLiteral("./huge.zay: файл больше, чем вмещает запись (16777216 байт)"),
                QStringLiteral("./no-passport.zay: просит место в общежитии, но не указал паспорт"),
                QStringLiteral("./no-passport.zay: приедет, но не указал дату приезда"),
                QStringLiteral("./sub/short.zay: запись короче макета: нет строк с 11 по 307"),
                QStringLiteral("./sub/short.zay: строка 83 (номер статуса): «» - не целое число"),
                QStringLiteral("./sub/short.zay: строка 85 (номер жанра): «» - не целое число"),
                QStringLiteral("./sub/short.zay: строка 253 (число строк о себе): «» - не целое число"),
                QStringLiteral("./sub/short.zay: ") + sameAs
                    + QStringLiteral("(эта повреждена, а та цела): совпадают имя, дата рождения; отличаются: Фамилия, "
                                     "Гражданство, Статус, Номер статуса, Свой статус, Без кафедры, Название работы, "
                                     "Первый соавтор, и ещё 27"),
                QStringLiteral("./untouched.zay: строки 0-2 (фамилия, имя, отчество): «Иванов Иван Иванович» - "
                               "начальные тексты анкеты, возможно, ответа нет"),
                QStringLiteral("./untouched.zay: строка 6 (вуз): «Например: Тарвинский государственный университет» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: строка 10 (название работы): «Будьте, пожалуйста, кратки» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: строка 25 (дата приезда): «Выберите дату» - начальный текст анкеты, "
                               "ответа нет"),
                QStringLiteral("./untouched.zay: строка 27 (серия и номер паспорта): «Серия и номер паспорта» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: строка 84 (кем и когда выдан паспорт): «Кем и когда выдан» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: строка 30 (вокзал): «Выберите вокзал» - начальный текст анкеты, "
                               "ответа нет"),
                QStringLiteral("./untouched.zay: строка 29 (город отправления): «(откуда отпраляется поезд/самолет)» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: строка 32 (чей e-mail): «В смысле, если это не ваш адрес» - "
                               "начальный текст анкеты, ответа нет"),
                QStringLiteral("./untouched.zay: просит место в общежитии, но не указал паспорт"),
                QStringLiteral("./untouched.zay: приедет, но не указал дату приезда"),
                QStringLiteral("./values.zay: строка 5 (дата рождения): «31.02.2001» - не дата"),
                QStringLiteral("./values.zay: строка 83 (номер статуса): «3 » - не целое число"),
                QStringLiteral("./values.zay: строка 85 (номер жанра): «$X» - не целое число"),
                QStringLiteral("./values.zay: строка 253 (число строк о себе): «x» - не целое число"),
                QStringLiteral("./wait.zay: строка 25 (дата приезда): «Выберите дату» - начальный текст анкеты, "
                               "ответа нет"),
                QStringLiteral("./wait.zay: приедет, но не указал дату приезда"),
                QStringLiteral("./zero.zay: строка 5 (дата рождения): «30.12.1899» - нулевая дата, анкета её не "
                               "примет"),
                QStringLiteral("missing.zay: нет такого файла"),
                QString(),
            }));
        QVERIFY(run.err.isEmpty());

        // Every file read gave a row, the table's last column naming it.
        QStringList paths;
        // Rows end in CR LF while breaks inside an answer are a bare LF, so splitting at CR LF
        // keeps an answer of several lines in its row.
        const QStringList rows = utf8(fileBytes(d.filePath(QStringLiteral("out.csv")))).split(QStringLiteral("\r\n"));
        // Skips the heading and takes the 11 rows. The path is the last column and holds no ";",
        // so the part after the last separator is the whole of it, whatever the answers contain.
        for (const QString &row : rows.mid(1, 11))
            paths << row.section(u';', -1);
        QCOMPARE(paths,
            (QStringList {QStringLiteral("./UPPER.ZAY"), QStringLiteral("./a.zay"), QStringLiteral("./copy.zay"),
                QStringLiteral("./early.zay"), QStringLiteral("./no-passport.zay"),
                QStringLiteral("./sub/same-person.zay"), QStringLiteral("./sub/short.zay"),
                QStringLiteral("./untouched.zay"), QStringLiteral("./values.zay"), QStringLiteral("./wait.zay"),
                QStringLiteral("./zero.zay")}));
    }

    // A date of birth is read in the forms records hold, whatever the locale the exporter runs
    // under: the participant's computer wrote it, not the organiser's. The exporter runs in this
    // test's locale, and the test runs in C.UTF-8 and en_US.UTF-8 besides the users' locale.
    void datesInTheRecordsForms_data()
    {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("problem"); // "" for none
        // The one form that cannot be decided: both 5 and 11 can be a month, so the remark gives
        // both readings and leaves the choice to the organisers.
        const QString ambiguous
            = QStringLiteral("«05/11/1978» читается двояко: 05.11.1978 или 11.05.1978 (день.месяц.год)");
        QTest::newRow("Russian") << QStringLiteral("05.11.1978") << QString();
        QTest::newRow("one digit") << QStringLiteral("5.11.1978") << QString();
        QTest::newRow("ISO") << QStringLiteral("1978-11-05") << QString();
        // 25 cannot be a month, so the order can only be month first; in the next row, 25/11, it
        // can only be day first. Neither needs a remark.
        QTest::newRow("American") << QStringLiteral("11/25/1978") << QString();
        QTest::newRow("British") << QStringLiteral("25/11/1978") << QString();
        QTest::newRow("either way") << QStringLiteral("05/11/1978") << ambiguous;
        // A year alone is no date of birth.
        QTest::newRow("no date") << QStringLiteral("1978") << QStringLiteral("«1978» - не дата");
    }
    void datesInTheRecordsForms()
    {
        QFETCH(QString, birthDate);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("a.zay"));
        QVERIFY(writeVariant(record, {{5, birthDate}}));
        const Run run = exporter({record});
        // A date that cannot be read is a remark, not a failure: the record was read, so the code
        // stays 0.
        QCOMPARE(run.exitCode, 0);
        // The remark must be the only one, as the count in brackets shows. The path is the full
        // one because the file was named so on the command line.
        const QString expected = problem.isEmpty()
            ? QStringLiteral("Замечаний нет\n")
            : QStringLiteral("Замечания (1):\n%1: строка 5 (дата рождения): %2\n").arg(record, problem);
        // No --csv was given, so the table takes standard output and the report is on standard
        // error.
        QVERIFY2(utf8(run.err).endsWith(expected), run.err.constData());
    }

    // The codes: 0 when all files were read, even with remarks; 1 when some input could not be
    // read; 2 when the arguments are wrong; 3 when an output could not be written. If several
    // apply, a failed output wins over an unreadable input.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // in the report or the error
        const QString golden = QStringLiteral("golden");
        QTest::newRow("all read") << QStringList {golden} << 0 << QStringLiteral("Замечания (1):");
        QTest::newRow("some unreadable") << QStringList {golden, QStringLiteral("missing.zay")} << 1
                                         << QStringLiteral("missing.zay: нет такого файла");
        QTest::newRow("no files") << QStringList() << 2 << QStringLiteral("--help");
        QTest::newRow("unknown separator")
            << QStringList {QStringLiteral("--separator"), QStringLiteral("|"), golden} << 2 << QStringLiteral("\"|\"");
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--xls"), golden} << 2 << QStringLiteral("xls");
        QTest::newRow("year not a number") << QStringList {QStringLiteral("--year"), QStringLiteral("двадцать"), golden}
                                           << 2 << QStringLiteral("\"двадцать\"");
        // The rows on outputs that are inputs name real golden records. The exporter must refuse
        // before it opens the output, or the run would destroy the data of the other tests.
        QTest::newRow("table is an input") << QStringList {QStringLiteral("--csv"), QStringLiteral("golden/a-full.zay"),
            golden} << 2 << QStringLiteral("golden/a-full.zay: это одна из заявок");
        // The input is given as the folder "golden" and the output as "./golden/c-spb.zay": the
        // same file must be recognised though the two are not spelt alike.
        QTest::newRow("workbook is an input")
            << QStringList {QStringLiteral("--xlsx"), QStringLiteral("./golden/c-spb.zay"), golden} << 2
            << QStringLiteral("./golden/c-spb.zay: это одна из заявок");
        QTest::newRow("book is an input")
            << QStringList {QStringLiteral("--pdf-book"), QStringLiteral("golden/d-coming.zay"), golden} << 2
            << QStringLiteral("golden/d-coming.zay: это одна из заявок");
        QTest::newRow("option without its value")
            << QStringList {golden, QStringLiteral("--csv")} << 2 << QStringLiteral("--help");
        // The folder does not exist, and the exporter must not make it for a table but report the
        // failure.
        QTest::newRow("table cannot be created")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("no/such/folder/out.csv"), golden} << 3
            << QStringLiteral("no/such/folder/out.csv: не удаётся создать файл (");
        QTest::newRow("workbook cannot be created")
            << QStringList {QStringLiteral("--xlsx"), QStringLiteral("no/such/folder/out.xlsx"), golden} << 3
            << QStringLiteral("no/such/folder/out.xlsx: не удалось записать (");
        // A failed output outweighs an unreadable input.
        QTest::newRow("unreadable input, failed output")
            << QStringList {QStringLiteral("--xlsx=no/such/folder/out.xlsx"), golden, QStringLiteral("missing.zay")}
            << 3 << QStringLiteral("missing.zay: нет такого файла");
        // The workbook's date cells hold the years 1900 to 9999.
        for (const char *year : {"1899", "10000", "0", "-2027", "2027.5", ""})
            QTest::newRow(qPrintable(QStringLiteral("year %1").arg(QString::fromUtf8(year))))
                << QStringList {QStringLiteral("--year=") + QString::fromUtf8(year), golden} << 2
                << QStringLiteral("год конференции может быть только числом от 1900 до 9999, а не \"%1\"")
                       .arg(QString::fromUtf8(year));
        // The years above are joined to the option, which lets "-2027" and an empty text through
        // as values; this row covers a value given as an argument of its own.
        QTest::newRow("year out of range, apart") << QStringList {QStringLiteral("--year"), QStringLiteral("99999"),
            golden} << 2 << QStringLiteral("\"99999\"");
        // The lower limit itself is accepted, next to 1899, which is refused.
        QTest::newRow("first year") << QStringList {QStringLiteral("--year"), QStringLiteral("1900"), golden} << 0
                                    << QStringLiteral("Записано строк: 3\n");
    }
    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = exporter(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The message is sought in both streams together, since the report moves between them with
        // the table.
        QVERIFY2(utf8(run.err + run.out).contains(message), (run.err + run.out).constData());
    }

    // Each option's value given apart ("--pdf DIR") or joined ("--pdf=DIR") does the same.
    void optionForms_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        // Empty for an option that makes no file; the test then compares standard output instead.
        QTest::addColumn<QString>("written"); // the file or folder that the option makes
        QTest::newRow("csv") << QStringLiteral("--csv") << QStringLiteral("out.csv") << QStringLiteral("out.csv");
        QTest::newRow("separator") << QStringLiteral("--separator") << QStringLiteral(",") << QString();
        QTest::newRow("xlsx") << QStringLiteral("--xlsx") << QStringLiteral("out.xlsx") << QStringLiteral("out.xlsx");
        QTest::newRow("pdf") << QStringLiteral("--pdf") << QStringLiteral("pages") << QStringLiteral("pages");
        QTest::newRow("pdf-book") << QStringLiteral("--pdf-book") << QStringLiteral("book.pdf")
                                  << QStringLiteral("book.pdf");
        QTest::newRow("year") << QStringLiteral("--year") << QStringLiteral("2027") << QString();
    }
    void optionForms()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, written);
        // Index 0 holds the result of the separate form, index 1 that of the joined one.
        QByteArray outputs[2];
        for (int joined = 0; joined < 2; ++joined) {
            // A new folder for each form, so a file left by the first run cannot pass for the
            // output of the second.
            QTemporaryDir dir;
            const QStringList given = joined ? QStringList {option + u'=' + value} : QStringList {option, value};
            // The records are named by their full path because the run starts in the temporary
            // folder, where the outputs belong.
            const Run run = exporter(given + QStringList {Data + QStringLiteral("/golden")}, dir.path());
            QCOMPARE(run.exitCode, 0);
            const QString path = QDir(dir.path()).filePath(written);
            // What is compared depends on the output: the text on standard output, the names of
            // the pages in a folder, or for a single file only that it exists. The page names
            // carry their eight digits, so these must be the same in both runs.
            if (written.isEmpty())
                outputs[joined] = run.out;
            else if (QFileInfo(path).isDir())
                outputs[joined] = QDir(path).entryList(QDir::Files).join(u' ').toUtf8();
            else
                outputs[joined] = QFileInfo(path).isFile() ? QByteArray("written") : QByteArray("missing");
            // Two runs that both wrote nothing would compare as equal, so each result is checked
            // by itself first.
            QVERIFY2(!outputs[joined].isEmpty() && outputs[joined] != "missing", run.out.constData());
        }
        QCOMPARE(outputs[1], outputs[0]);
    }

    // Answers quoted in the report are shown with their control characters escaped: no record can
    // clear the terminal, ring it, or rub out or hide a line of the report. (A record's CR and LF
    // end its lines, so no answer holds them.)
    void controlCharactersInAnswers()
    {
        QTemporaryDir dir;
        QVERIFY(writeVariant(dir.filePath(QStringLiteral("a.zay")),
            {{5, QStringLiteral("\x1b[2J\x1b[H\a01.01.1990\b\b\x0b\fЗамечаний нет\x7f")}}));
        const Run run = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral(".")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        // Compared as unsigned: where char is signed, the bytes of Cyrillic letters would be
        // negative and fail. Line feed is the only code below 0x20 allowed; 0x7F is covered by the
        // comparison of the text below.
        for (const char c : run.out)
            QVERIFY2(uchar(c) >= 0x20 || c == '\n', qPrintable(QString::number(uchar(c), 16)));
        const QString report = utf8(run.out);
        // Each control character becomes a backslash, "x" and two digits: the bell before
        // 01.01.1990 gives "\x0701.01.1990".
        QVERIFY2(report.contains(QStringLiteral(
                     "«\\x1B[2J\\x1B[H\\x0701.01.1990\\x08\\x08\\x0B\\x0CЗамечаний нет\\x7F» - не дата")),
            qPrintable(report));
        // The table keeps the answer as the record holds it.
        QVERIFY(utf8(fileBytes(dir.filePath(QStringLiteral("out.csv")))).contains(QStringLiteral("\x1b[2J")));
    }

    // A report that cannot be written out fails the run, whichever stream it goes to.
    void reportToAFullDevice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Chooses the stream that is sent to the full device; the other one stays readable for the
        // test.
        QTest::addColumn<bool>("toStandardOutput");
        QTest::newRow("report on standard output")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("golden")} << true;
        // Here the table itself meets the full device, and in the next row only the report does;
        // either must fail the run.
        QTest::newRow("table on standard output") << QStringList {QStringLiteral("golden")} << true;
        QTest::newRow("report on standard error") << QStringList {QStringLiteral("golden")} << false;
    }
    void reportToAFullDevice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, toStandardOutput);
        // On Linux each write to this device fails for want of space, which stands in for a full
        // disk.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        QTemporaryDir dir;
        // The link lets "golden" be named relatively while out.csv is written to the temporary
        // folder and not among the test data.
        QVERIFY(QFile::link(Data + QStringLiteral("/golden"), dir.filePath(QStringLiteral("golden"))));
        // The process is started here and not through exporter(), because one of its streams has
        // to be redirected before the start.
        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (toStandardOutput)
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
        else
            process.setStandardErrorFile(QStringLiteral("/dev/full"));
        process.start(Exe, arguments);
        QVERIFY(process.waitForFinished(120000));
        // An exit code means something only after a normal end, so a crash is ruled out first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 3);
        if (toStandardOutput)
            QVERIFY2(utf8(process.readAllStandardError()).contains(QStringLiteral("не удалось")),
                process.readAllStandardError().constData());
    }

    // The help must name each option and the argument for files, so an option added or renamed
    // without its help text is noticed if it is in this list.
    void help()
    {
        const Run run = exporter({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char *option : {"--csv", "--separator", "--pdf", "--pdf-book", "--xlsx", "--year", "ФАЙЛ_ИЛИ_ПАПКА"})
            QVERIFY2(utf8(run.out).contains(QString::fromUtf8(option)), run.out.constData());
    }

    // Qt's own words of the help follow the user's locale: start-up loads Qt's translation.
    void helpInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("usage");
        // Only the first word is compared: it comes from Qt's own texts, not from the exporter's,
        // and so shows whether Qt's translation was loaded.
        QTest::newRow("Russian") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("Использование: ");
        QTest::newRow("C") << QStringLiteral("C.UTF-8") << QStringLiteral("Usage: ");
    }

    void helpInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, usage);
        // Without Qt's translation file the Russian row could not pass, whatever the exporter
        // does, so the test is skipped.
        if (!qtHasTranslation(QStringLiteral("ru")))
            QSKIP("Qt's Russian translation is not installed");
        // A copy of the environment is changed, so the locale of the test process and of later
        // runs stays as it was. LC_ALL overrides the other locale variables, so a value set by the
        // user does not disturb the row.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        const Run run = exporter({QStringLiteral("--help")}, Data, environment);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(utf8(run.out).startsWith(usage), run.out.constData());
    }
};

// Starts the tests without a display, which is enough since the exporter is run as a separate
// process. The .moc file must follow the class it belongs to.
QTEST_GUILESS_MAIN(TestExporter)
#include "tst_exporter.moc"
