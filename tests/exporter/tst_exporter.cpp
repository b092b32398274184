#include "record/Cp1251.h"
#include "record/LineText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Exe = QStringLiteral(ZAYAVKA_EXPORT_EXE);
const QString Data = QStringLiteral(ZAYAVKA_EXPORT_DATA);

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the exporter in the folder, as a user would from a shell there.
Run exporter(const QStringList &arguments, const QString &folder = Data,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.start(Exe, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The lines of a Windows-1251 record, and back.
QStringList recordLines(const QString &path)
{
    return Cp1251::decode(fileBytes(path)).split(QStringLiteral("\r\n"));
}

QByteArray recordBytes(const QStringList &lines)
{
    return Cp1251::encode(lines.join(QStringLiteral("\r\n")));
}

QString golden(const QString &name)
{
    return Data + QStringLiteral("/golden/") + name;
}

// The rows of a CSV file as Python's csv module reads them.
QJsonArray readByPython(const QString &python, const QString &csvPath, const QString &separator)
{
    QProcess process;
    process.start(python,
        {QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                           "json.dump(rows, sys.stdout)\n"),
            csvPath, separator});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

} // namespace

class TestExporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The golden records: a full application with ";" and quotation marks in its texts, an empty
    // file, a host-city participant's record with LF line breaks, a participant who comes alone.
    void goldenCsv_data()
    {
        QTest::addColumn<QStringList>("csvOption");
        QTest::addColumn<bool>("toStandardOutput");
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
        QVERIFY(QFile::copy(Data + QStringLiteral("/golden.csv"), dir.filePath(QStringLiteral("expected.csv"))));
        QVERIFY(QDir(Data).exists(QStringLiteral("golden")));
        QStringList arguments = csvOption;
        if (!toStandardOutput)
            arguments[1] = dir.filePath(QStringLiteral("out.csv"));
        const Run run = exporter(arguments << QStringLiteral("golden"));
        QCOMPARE(run.exitCode, 0);

        const QByteArray expected = fileBytes(dir.filePath(QStringLiteral("expected.csv")));
        const QByteArray csv = toStandardOutput ? run.out : fileBytes(dir.filePath(QStringLiteral("out.csv")));
        QCOMPARE(csv, expected);
        // The report goes where the table does not.
        const QString report = utf8(toStandardOutput ? run.err : run.out);
        QVERIFY2(report.contains(QStringLiteral("Прочитано файлов: 4\nЗаписано строк: 4\n")), qPrintable(report));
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
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
        const Run run = exporter(
            {QStringLiteral("--separator"), separator, QStringLiteral("--csv"), csvPath, QStringLiteral("golden")});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray rows = readByPython(python, csvPath, separator);
        QCOMPARE(rows.size(), 5);

        const QJsonArray header = rows.at(0).toArray();
        QCOMPARE(header.at(0).toString(), QStringLiteral("Фамилия"));
        QCOMPARE(header.at(header.size() - 1).toString(), QStringLiteral("Файл"));
        const auto cell = [&](int row, const QString &title) {
            for (qsizetype c = 0; c < header.size(); ++c)
                if (header.at(c).toString() == title)
                    return rows.at(row).toArray().at(c).toString();
            return QStringLiteral("<no column %1>").arg(title);
        };
        for (qsizetype r = 1; r < rows.size(); ++r)
            QCOMPARE(rows.at(r).toArray().size(), header.size());

        QCOMPARE(cell(1, QStringLiteral("Файл")), QStringLiteral("golden/a-full.zay"));
        QCOMPARE(cell(1, QStringLiteral("Фамилия")), QStringLiteral("Петров-Водкин"));
        QCOMPARE(cell(1, QStringLiteral("Пол")), QStringLiteral("М"));
        QCOMPARE(cell(1, QStringLiteral("Название работы")), QStringLiteral("Память и речь: \"тонкие\" места; обзор"));
        QCOMPARE(cell(1, QStringLiteral("Должность и степень руководителя")), QStringLiteral("профессор, доктор наук"));
        QCOMPARE(cell(1, QStringLiteral("Математические методы")),
            QStringLiteral("Кластерный анализ , Метод \"главных компонент\""));
        QCOMPARE(cell(1, QStringLiteral("О себе")), QStringLiteral("Люблю горы;\nи \"тихую\" охоту\n\nПишу стихи."));
        QCOMPARE(cell(1, QStringLiteral("Без кафедры")), QStringLiteral("да"));
        QCOMPARE(cell(1, QStringLiteral("Рубрика: Память")), QStringLiteral("да"));
        QCOMPARE(cell(1, QStringLiteral("Рубрика: Политическая психология")), QStringLiteral("нет"));
        QCOMPARE(cell(1, QStringLiteral("Встретить")), QStringLiteral("да"));

        // The empty record: every text empty, every flag "нет", and the sex that Load reads.
        QCOMPARE(cell(2, QStringLiteral("Файл")), QStringLiteral("golden/b-empty.zay"));
        for (qsizetype c = 0; c + 1 < header.size(); ++c) {
            const QString title = header.at(c).toString();
            const QString value = rows.at(2).toArray().at(c).toString();
            if (title == QStringLiteral("Пол"))
                QCOMPARE(value, QStringLiteral("Ж"));
            else
                QVERIFY2(value.isEmpty() || value == QStringLiteral("нет"), qPrintable(title + u'=' + value));
        }

        QCOMPARE(cell(3, QStringLiteral("Жанр")), QStringLiteral("\"Есть идея...\"/Постановка проблемы"));
        QCOMPARE(cell(3, QStringLiteral("Рубрики")), QStringLiteral("Адатация, адаптивность, дезадаптация"));
        QCOMPARE(cell(3, QStringLiteral("Дата рождения")), QStringLiteral("1.2.1985"));
        QCOMPARE(cell(3, QStringLiteral("Приедет")), QStringLiteral("нет"));
        QCOMPARE(cell(3, QStringLiteral("Нужно общежитие")), QStringLiteral("да"));

        QCOMPARE(cell(4, QStringLiteral("О себе")), QStringLiteral("Интересы: ; , \" и всё"));
        QCOMPARE(cell(4, QStringLiteral("Пол")), QStringLiteral("Ж")); // a Latin "M" is not "М"
    }

    // One page per application, with only the answers that apply. Run without a platform set,
    // as on a server: the exporter needs no display.
    void pdfPages_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("left_out");
        QTest::newRow("comes, dormitory, met, own status")
            << QStringLiteral("a-full") << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("Свой статус"), QStringLiteral("соискатель"), QStringLiteral("Дата приезда"),
                   QStringLiteral("17 апреля"), QStringLiteral("Серия и номер паспорта"),
                   QStringLiteral("40 02 123456"), QStringLiteral("ОВД Хвалынска, 2000"), QStringLiteral("Вокзал"),
                   QStringLiteral("Московский"), QStringLiteral("Город отправления"), QStringLiteral("О себе"),
                   QStringLiteral("Пишу стихи."), QStringLiteral("petrov@example.ru")}
            << QStringList();
        QTest::newRow("does not come, stale dormitory and own status")
            << QStringLiteral("c-spb") << QStringLiteral("Сидорова Анна")
            << QStringList {QStringLiteral("Приедет"), QStringLiteral("Аспирант"), QStringLiteral("anna@example.org")}
            << QStringList {QStringLiteral("Свой статус"), QStringLiteral("вольнослушатель"),
                   QStringLiteral("Дата приезда"), QStringLiteral("Нужно общежитие"), QStringLiteral("паспорт"),
                   QStringLiteral("99 99 999999"), QStringLiteral("Вокзал"), QStringLiteral("О себе")};
        QTest::newRow("comes without dormitory, not met")
            << QStringLiteral("d-coming") << QStringLiteral("Ли Мин")
            << QStringList {QStringLiteral("Дата приезда"), QStringLiteral("Раньше 16 апреля"),
                   QStringLiteral("Нужно общежитие"), QStringLiteral("Встретить на вокзале"),
                   QStringLiteral("Интересы: ; , \" и всё")}
            << QStringList {QStringLiteral("паспорт"), QStringLiteral("Кем и когда выдан"), QStringLiteral("Вокзал"),
                   QStringLiteral("Аэропорт"), QStringLiteral("Пекин"), QStringLiteral("Свой статус")};
        QTest::newRow("empty record") << QStringLiteral("b-empty") << QStringLiteral("Заявка без имени")
                                      << QStringList {QStringLiteral("Личные данные"), QStringLiteral("Контакты")}
                                      << QStringList {QStringLiteral("Дата приезда"), QStringLiteral("О себе")};
    }
    void pdfPages()
    {
        QFETCH(QString, record);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left_out);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pages"));
        QProcessEnvironment withoutPlatform = QProcessEnvironment::systemEnvironment();
        withoutPlatform.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const Run run = exporter(
            {QStringLiteral("--pdf"), folder, golden(record + QStringLiteral(".zay"))}, Data, withoutPlatform);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {record + QStringLiteral(".pdf")});
        const QString pdf = QDir(folder).filePath(record + QStringLiteral(".pdf"));
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        // Without a table, the report goes to standard output.
        QVERIFY2(utf8(run.out).contains(QStringLiteral("Записано страниц PDF: 1\n")), run.out.constData());

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString properties = utf8(info.readAllStandardOutput());
        QVERIFY2(properties.contains(QStringLiteral("\nPages:           1\n")), qPrintable(properties));
        QVERIFY2(properties.contains(QStringLiteral("(A4)")), qPrintable(properties));
        QVERIFY2(properties.startsWith(QStringLiteral("Title:           %1\n").arg(title)), qPrintable(properties));

        QProcess toText;
        toText.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(toText.waitForFinished(60000));
        const QString text = utf8(toText.readAllStandardOutput());
        QCOMPARE(text.section(u'\n', 0, 0), title);
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" is missing from:\n") + text));
        for (const QString &s : left_out)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" is shown in:\n") + text));
    }

    void pdfPagesOfSameNamedFilesKeptApart()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), dir.filePath(QStringLiteral("a-full.zay"))));
        const QString folder = dir.filePath(QStringLiteral("pages"));
        const Run run = exporter({QStringLiteral("--pdf"), folder, golden(QStringLiteral("a-full.zay")), dir.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files),
            (QStringList {QStringLiteral("a-full-2.pdf"), QStringLiteral("a-full.pdf")}));
    }

    // Every kind of problem, each naming its file, in the order the files are read: a folder's
    // files sorted by path and found below it whatever the case of ".zay", then the named files;
    // a file reached twice is read once.
    void report()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath(QStringLiteral("sub")));
        QVERIFY(d.mkpath(QStringLiteral("folder.zay")));
        const QStringList full = recordLines(golden(QStringLiteral("a-full.zay")));
        QCOMPARE(full.size(), 308);
        const auto variant = [&](const QString &name, std::initializer_list<std::pair<int, QString>> changes) {
            QStringList lines = full;
            for (const auto &[line, text] : changes)
                lines[line] = text;
            return writeBytes(d.filePath(name), recordBytes(lines));
        };
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), d.filePath(QStringLiteral("a.zay"))));
        QVERIFY(QFile::copy(golden(QStringLiteral("a-full.zay")), d.filePath(QStringLiteral("copy.zay"))));
        QVERIFY(QFile::copy(golden(QStringLiteral("c-spb.zay")), d.filePath(QStringLiteral("UPPER.ZAY"))));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("notes.txt")), "not a record"));
        QVERIFY(variant(QStringLiteral("sub/same-person.zay"),
            {{0, QStringLiteral(" петров-водкин ")}, {10, QStringLiteral("Другая работа")},
                {31, QStringLiteral("PETROV@example.ru")}}));
        QVERIFY(writeBytes(d.filePath(QStringLiteral("sub/short.zay")), recordBytes(full.mid(0, 10) << QString())));
        QVERIFY(variant(QStringLiteral("values.zay"),
            {{0, QStringLiteral("Иной")}, {5, QStringLiteral("31.02.2001")}, {83, QStringLiteral("3 ")},
                {85, QStringLiteral("$X")}, {253, QStringLiteral("x")}}));
        QVERIFY(variant(QStringLiteral("zero.zay"), {{0, QStringLiteral("Нулев")}, {5, QStringLiteral("30.12.1899")}}));
        QVERIFY(
            variant(QStringLiteral("early.zay"), {{0, QStringLiteral("Ранний")}, {5, QStringLiteral("13.09.1752")}}));
        QFile huge(d.filePath(QStringLiteral("huge.zay")));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(LineText::Capacity + 1));
        huge.close();

        const Run run = exporter({QStringLiteral("--csv"), QStringLiteral("out.csv"), QStringLiteral("."),
                                     QStringLiteral("missing.zay"), QStringLiteral("a.zay")},
            dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(utf8(run.out).split(u'\n'),
            QStringList({
                QStringLiteral("Найдено файлов: 10"),
                QStringLiteral("Прочитано файлов: 8"),
                QStringLiteral("Записано строк: 8"),
                QStringLiteral("Замечания (14):"),
                QStringLiteral("./copy.zay: вероятно, повтор файла ./a.zay: совпадает с ним байт в байт"),
                QStringLiteral("./early.zay: строка 5 (дата рождения): Failed to set calendar date or time"),
                QStringLiteral("./huge.zay: Text exceeds memo capacity"),
                QStringLiteral("./sub/same-person.zay: вероятно, повтор файла ./a.zay: те же фамилия, имя, "
                               "отчество и контактный e-mail"),
                QStringLiteral("./sub/short.zay: запись короче макета: нет строк с 11 по 307"),
                QStringLiteral("./sub/short.zay: строка 83 (номер статуса): '' is not a valid integer value"),
                QStringLiteral("./sub/short.zay: строка 85 (номер жанра): '' is not a valid integer value"),
                QStringLiteral("./sub/short.zay: строка 253 (число строк о себе): '' is not a valid integer value"),
                QStringLiteral("./values.zay: строка 5 (дата рождения): '31.02.2001' is not a valid date"),
                QStringLiteral("./values.zay: строка 83 (номер статуса): '3 ' is not a valid integer value"),
                QStringLiteral("./values.zay: строка 85 (номер жанра): '$X' is not a valid integer value"),
                QStringLiteral("./values.zay: строка 253 (число строк о себе): 'x' is not a valid integer value"),
                QStringLiteral("./zero.zay: строка 5 (дата рождения): You must be in ShowCheckbox mode to set "
                               "to this date"),
                QStringLiteral("missing.zay: Cannot open file missing.zay"),
                QString(),
            }));
        QVERIFY(run.err.isEmpty());

        // Every file read gave a row, the table's last column naming it.
        QStringList paths;
        const QStringList rows = utf8(fileBytes(d.filePath(QStringLiteral("out.csv")))).split(QStringLiteral("\r\n"));
        for (const QString &row : rows.mid(1, 8))
            paths << row.section(u';', -1);
        QCOMPARE(paths,
            (QStringList {QStringLiteral("./UPPER.ZAY"), QStringLiteral("./a.zay"), QStringLiteral("./copy.zay"),
                QStringLiteral("./early.zay"), QStringLiteral("./sub/same-person.zay"),
                QStringLiteral("./sub/short.zay"), QStringLiteral("./values.zay"), QStringLiteral("./zero.zay")}));
    }

    // Dates are read in the short date format of the locale the exporter runs under, as Load
    // reads them on the organiser's computer.
    void datesInTheLocalesFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("report");
        QTest::newRow("C") << QStringLiteral("C.UTF-8") << QStringLiteral("Замечаний нет\n");
        QTest::newRow("Russian") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral("Замечаний нет\n");
        QTest::newRow("American, month first")
            << QStringLiteral("en_US.UTF-8")
            << QStringLiteral("Замечания (1):\n%1: строка 5 (дата рождения): '05.11.1978' is not a valid date\n")
                   .arg(golden(QStringLiteral("a-full.zay")));
    }
    void datesInTheLocalesFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, report);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        const Run run = exporter({golden(QStringLiteral("a-full.zay"))}, Data, environment);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(utf8(run.err).endsWith(report), run.err.constData());
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // in standard error
        const QString golden = QStringLiteral("golden");
        QTest::newRow("all read") << QStringList {golden} << 0 << QStringLiteral("Замечания (5):");
        QTest::newRow("some unreadable") << QStringList {golden, QStringLiteral("missing.zay")} << 1
                                         << QStringLiteral("missing.zay: Cannot open file missing.zay");
        QTest::newRow("no files") << QStringList() << 2 << QStringLiteral("--help");
        QTest::newRow("unknown separator")
            << QStringList {QStringLiteral("--separator"), QStringLiteral("|"), golden} << 2 << QStringLiteral("\"|\"");
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--xlsx"), golden} << 2
                                        << QStringLiteral("xlsx");
        QTest::newRow("option without its value")
            << QStringList {golden, QStringLiteral("--csv")} << 2 << QStringLiteral("--help");
        QTest::newRow("table cannot be created")
            << QStringList {QStringLiteral("--csv"), QStringLiteral("no/such/folder/out.csv"), golden} << 3
            << QStringLiteral("Cannot create file no/such/folder/out.csv");
    }
    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = exporter(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(utf8(run.err).contains(message), run.err.constData());
    }

    void help()
    {
        const Run run = exporter({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        for (const char *option : {"--csv", "--separator", "--pdf", "ФАЙЛ_ИЛИ_ПАПКА"})
            QVERIFY2(utf8(run.out).contains(QString::fromUtf8(option)), run.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestExporter)
#include "tst_exporter.moc"
