/*
 * Runs the exporter once over a folder of seven prepared records and checks the workbook and the
 * CSV table it writes, cell by cell. The set-up builds the records, starts the exporter and reads
 * the workbook back through Python's openpyxl into a list of sheets, which the later tests only
 * read. Most tests look up a sheet by name, then a row by its label, and compare cells written as
 * "type:value". Two tests make workbooks of their own: one calls the writer directly on a thread
 * with another locale, the other exports a different set of records. The expected numbers all
 * follow from the seven records, so a change to one of them moves counts in several tests.
 */
#include "ExporterRuns.h"
#include "WorkbookReading.h"
#include "exporter/ExportedRecord.h"
#include "exporter/Workbook.h"

#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <locale.h>
#include <thread>

using namespace ExporterRuns;
using namespace WorkbookReading;

// Qt Test calls initTestCase before the other slots and runs none of them if it skips or fails, so
// they may take the sheets and the run's output as present.
class TestWorkbook : public QObject
{
    Q_OBJECT

private:
    QString m_python;
    // A member, not a local of the set-up: later tests still read out.csv from this directory and
    // write thread.xlsx into it, and it is removed with the test object.
    QTemporaryDir m_dir;
    QList<Sheet> m_sheets;
    // Kept after the set-up because nearDuplicates reads the exporter's report from its output.
    Run m_run;

    // Returns a reference into m_sheets, so nothing may change that list while a caller holds one.
    const Sheet &sheet(const QString &name) const
    {
        for (const Sheet &s : m_sheets)
            if (s.name == name)
                return s;
        // Static, so that the reference outlives the call when no sheet has the name.
        static const Sheet none;
        return none;
    }

private Q_SLOTS:
    // One workbook of the golden records and a few more: a record cut short, a title that a spreadsheet would run, a
    // visiting participant who does not come but whose meeting flag is still set, an older copy of
    // a record under a swapped name with "е" for "ё" and a new e-mail.
    void initTestCase()
    {
        m_python = pythonWith(QStringLiteral("openpyxl"));
        if (m_python.isEmpty())
            QSKIP("python3-openpyxl is not installed (tools/install-deps installs it)");
        const QDir d(m_dir.path());
        QVERIFY(d.mkpath(QStringLiteral("in")));
        for (const char *name : {"a-full.zay", "c-spb.zay", "d-coming.zay"})
            QVERIFY(QFile::copy(
                golden(QString::fromUtf8(name)), d.filePath(QStringLiteral("in/") + QString::fromUtf8(name))));
        // A record cut after its sex line: no name, no answers.
        QVERIFY(writeBytes(d.filePath(QStringLiteral("in/b-cut.zay")), recordBytes({{}, {}, {}, QStringLiteral("Ж")})));
        QVERIFY(writeVariant(d.filePath(QStringLiteral("in/formula.zay")),
            {{0, QStringLiteral("Формулова")}, {1, QStringLiteral("Анна")},
                {10, QStringLiteral("=HYPERLINK(\"x\";\"y\")")}, {12, QStringLiteral("@SUM(A1)")},
                {22, QStringLiteral("Не Выступит!")}}));
        QVERIFY(writeVariant(d.filePath(QStringLiteral("in/stays.zay")),
            {{0, QStringLiteral("Домоседов")}, {23, QStringLiteral("НЕ ЕДЕТ")}, {80, QStringLiteral("1")},
                {24, QStringLiteral("Надо общежитие")}}));
        // The first name stands in the surname's line and the surname in the first name's, with
        // the patronymic emptied, so only a comparison that ignores the order of names can match
        // it to a-full.zay.
        QVERIFY(writeVariant(d.filePath(QStringLiteral("in/old-copy.zay")),
            {{0, QStringLiteral("Кузьма")}, {1, QStringLiteral("Петров-Водкин")}, {2, QString()},
                {31, QStringLiteral("old@example.ru")}}));
        QFile old(d.filePath(QStringLiteral("in/old-copy.zay")));
        // QFile sets a file's time only while the file is open, and ReadWrite opens it without
        // truncating the record. The three days make this copy the older one, which decides which
        // of the two counts.
        QVERIFY(old.open(QIODevice::ReadWrite)
            && old.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        old.close();

        // The paths are relative to the working directory given last, which is why cells and
        // report name records as "in/a-full.zay". The year completes dates typed without one: "17
        // апреля" becomes 2026-04-17.
        m_run = exporter(
            {QStringLiteral("--xlsx"), QStringLiteral("book.xlsx"), QStringLiteral("--csv"), QStringLiteral("out.csv"),
                QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("in")},
            m_dir.path());
        QCOMPARE(m_run.exitCode, 0);
        QVERIFY2(
            utf8(m_run.out).contains(QStringLiteral("Записана рабочая книга: book.xlsx\n")), m_run.out.constData());
        m_sheets = readWorkbook(m_python, d.filePath(QStringLiteral("book.xlsx")));
        QVERIFY(!m_sheets.isEmpty());
    }

    void sheetsWithFrozenHeadersAndFilters()
    {
        QStringList names;
        for (const Sheet &s : std::as_const(m_sheets))
            names.append(s.name);
        // Comparing whole lists checks the order of the tabs as well as their names.
        QCOMPARE(names,
            (QStringList {QStringLiteral("Главное"), QStringLiteral("Все ответы"), QStringLiteral("Общежитие"),
                QStringLiteral("Места по ночам"), QStringLiteral("Встреча"), QStringLiteral("Доклады по рубрикам"),
                QStringLiteral("Рассылка"), QStringLiteral("Итоги")}));
        for (const Sheet &s : std::as_const(m_sheets)) {
            if (s.name == QStringLiteral("Итоги"))
                continue;
            // Freezing at A2 keeps row 1, the header, in view while the rest scrolls.
            QCOMPARE(s.freeze, QStringLiteral("A2"));
            // Only the start of the filter's range is checked, since its end differs with each
            // sheet's columns and rows.
            QVERIFY2(s.filter.startsWith(QStringLiteral("A1:")), qPrintable(s.name + u' ' + s.filter));
        }
        QCOMPARE(sheet(QStringLiteral("Главное")).rows.size(), 8); // the header and a row per record
        QCOMPARE(sheet(QStringLiteral("Все ответы")).rows.size(), 8);
        QVERIFY(sheet(QStringLiteral("Все ответы")).column(QStringLiteral("Рубрика: Память")) > 0);
    }

    // Texts are strings, never formulas; dates are dates where they read as dates, the typed text
    // kept beside them.
    void typedCells()
    {
        // A cell is read as a pair of type and value: "s" is a string, "d" a date and "f" a
        // formula.
        for (const Sheet &s : std::as_const(m_sheets))
            for (const QJsonValue &row : s.rows)
                for (const QJsonValue &cell : row.toArray())
                    QVERIFY2(cell.toArray().at(0).toString() != QStringLiteral("f"), qPrintable(s.name));
        const Sheet &main = sheet(QStringLiteral("Главное"));
        const int formula = main.rowOf(QStringLiteral("Формулова Анна Сергеевич"));
        QVERIFY(formula > 0);
        // The leading "=" is still in the text; only the cell's type keeps it from being run.
        QCOMPARE(main.cell(formula, QStringLiteral("Название работы")), QStringLiteral("s:=HYPERLINK(\"x\";\"y\")"));
        const int petrov = main.rowOf(QStringLiteral("Петров-Водкин Кузьма Сергеевич"));
        QCOMPARE(main.cell(petrov, QStringLiteral("Дата рождения")), QStringLiteral("d:1978-11-05"));
        QCOMPARE(main.cell(petrov, QStringLiteral("Дата приезда")), QStringLiteral("s:17 апреля"));
        QCOMPARE(main.cell(petrov, QStringLiteral("День приезда")), QStringLiteral("d:2026-04-17"));
        // "Later than 21 April" names no single day, so the typed text stays and the day beside it
        // is left empty.
        QCOMPARE(main.cell(petrov, QStringLiteral("Дата отъезда")), QStringLiteral("s:Позднее 21 апреля"));
        QCOMPARE(main.cell(petrov, QStringLiteral("День отъезда")), QString());
        QCOMPARE(main.cell(petrov, QStringLiteral("Рубрики")), QStringLiteral("s:Память; Речь"));
        const Sheet &all = sheet(QStringLiteral("Все ответы"));
        QCOMPARE(all.cell(all.rowOf(QStringLiteral("Петров-Водкин")), QStringLiteral("Дата рождения")),
            QStringLiteral("d:1978-11-05"));
        QCOMPARE(all.cell(all.rowOf(QStringLiteral("Сидорова")), QStringLiteral("Дата рождения")),
            QStringLiteral("d:1985-02-01"));
        QCOMPARE(all.cell(all.rowOf(QStringLiteral("Формулова")), QStringLiteral("Научный руководитель")),
            QStringLiteral("s:@SUM(A1)"));

        // The table's guard: the same cells begin with an apostrophe there.
        const QString csv = utf8(fileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
        // This field holds quotes and the separator ";", so it is quoted and its inner quotes are
        // doubled. The next one has neither and gets only the apostrophe.
        QVERIFY(csv.contains(QStringLiteral(";\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";")));
        QVERIFY(csv.contains(QStringLiteral(";'@SUM(A1);")));
    }

    // Widths and margins are numbers that a reader takes, with points in any locale: 30 characters
    // are 30.71 in the file's units, and the margins are 0.7 and 0.75 inches.
    void numbersWithPoints()
    {
        const Sheet &main = sheet(QStringLiteral("Главное"));
        // Scaling to hundredths and rounding compares 30.71 as 3071, without depending on the last
        // digits of a floating-point number.
        QCOMPARE(qRound(main.widths.at(0).toDouble() * 100), 3071);
        QCOMPARE(main.margins.at(0).toDouble(), 0.7);
        QCOMPARE(main.margins.at(1).toDouble(), 0.75);
    }

    // The organisers' window writes on a worker thread: one in the Russian locale writes points
    // too and keeps its own locale, and the process's locale is left alone.
    void numbersWithPointsOnAThreadOfItsOwnLocale()
    {
        // Built from no base locale, it takes every category from ru_RU, whose decimal point is a
        // comma. The result is null when the system lacks that locale.
        const locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(nullptr));
        if (!russian)
            QSKIP("ru_RU.UTF-8 is not installed (tools/install-deps installs locales-all)");
        std::vector<ExportedRecord> records(1);
        records[0].packed = PackedBytes::pack(fileBytes(golden(QStringLiteral("a-full.zay"))));
        records[0].shown = QStringLiteral("a-full.zay");
        const QString path = m_dir.filePath(QStringLiteral("thread.xlsx"));
        // Copied into a byte array, because localeconv returns a pointer to data that later calls
        // may overwrite.
        const QByteArray processPoint = std::localeconv()->decimal_point;
        bool written = false;
        QByteArray threadPoint;
        std::thread writer([&] {
            // Changes the locale of this thread alone; setlocale would change it for the whole
            // process.
            uselocale(russian);
            QString error;
            written = Workbook::write(path, records, 2026, &error);
            // Read after the write and before the thread's locale is put back, so a comma here
            // shows that the writer restored what it found.
            threadPoint = std::localeconv()->decimal_point;
            // The thread must let go of the Russian locale before it is freed below, as freeing a
            // locale in use is undefined.
            uselocale(LC_GLOBAL_LOCALE);
        });
        // The thread writes to locals captured by reference, so they may be read only after the
        // join. The checks come after freelocale because a failing one returns at once and would
        // leave the locale allocated.
        writer.join();
        freelocale(russian);
        QVERIFY(written);
        QCOMPARE(threadPoint, QByteArray(","));
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), processPoint);
        const QList<Sheet> sheets = readWorkbook(m_python, path);
        QVERIFY(!sheets.isEmpty());
        QCOMPARE(qRound(sheets.at(0).widths.at(0).toDouble() * 100), 3071);
        QCOMPARE(sheets.at(0).margins.at(0).toDouble(), 0.7);
    }

    // The same attendance rule as the table and the pages.
    void attendance_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cells"); // "column=type:value"
        // An expectation that ends at "=" means an empty cell: a local participant has no travel
        // answers to show, not even a "нет".
        QTest::newRow("host city") << QStringLiteral("Сидорова Анна")
                                   << QStringList {QStringLiteral("Местный или иногородний=s:местный"),
                                          QStringLiteral("Приедет="), QStringLiteral("Нужно общежитие="),
                                          QStringLiteral("Паспорт="), QStringLiteral("Встретить=")};
        // The record still asks for a dormitory and a meeting, yet those columns must be empty,
        // not "нет", once "Приедет" is "нет".
        QTest::newRow("visiting, stays at home")
            << QStringLiteral("Домоседов Кузьма Сергеевич")
            << QStringList {QStringLiteral("Местный или иногородний=s:иногородний"), QStringLiteral("Приедет=s:нет"),
                   QStringLiteral("Дата приезда="), QStringLiteral("Нужно общежитие="), QStringLiteral("Встретить="),
                   QStringLiteral("Вокзал=")};
        QTest::newRow("visiting, comes, met")
            << QStringLiteral("Петров-Водкин Кузьма Сергеевич")
            << QStringList {QStringLiteral("Приедет=s:да"), QStringLiteral("Нужно общежитие=s:да"),
                   QStringLiteral("Паспорт=s:40 02 123456"), QStringLiteral("Встретить=s:да"),
                   QStringLiteral("Вокзал=s:Московский")};
        QTest::newRow("visiting, comes, not met")
            << QStringLiteral("Ли Мин")
            << QStringList {QStringLiteral("Приедет=s:да"), QStringLiteral("Встретить=s:нет"),
                   QStringLiteral("Вокзал="), QStringLiteral("Паспорт=")};
    }
    void attendance()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        const Sheet &main = sheet(QStringLiteral("Главное"));
        const int row = main.rowOf(name);
        // Row 0 is the header, so a person's row has to come after it.
        QVERIFY(row > 0);
        // Splits at the first "=" only: "Приедет=s:да" gives the column "Приедет" and the cell
        // "s:да", and a value may hold further "=" signs.
        for (const QString &cell : std::as_const(cells))
            QCOMPARE(main.cell(row, cell.section(u'=', 0, 0)), cell.section(u'=', 1));
    }

    // The lists hold only those they concern, once each: no older copy, no stale answer.
    void lists()
    {
        // Takes the values of whichever column is asked for, from row 1 on to leave out the
        // header.
        const auto firstColumn = [](const Sheet &s, int column) {
            QStringList values;
            for (int r = 1; r < s.rows.size(); ++r)
                values.append(s.rows.at(r).toArray().at(column).toArray().at(1).toString());
            return values;
        };
        // Домоседов is left out because he does not come, and the older copy because a-full.zay
        // counts in its place.
        const QStringList comeAndAsk
            = {QStringLiteral("Петров-Водкин Кузьма Сергеевич"), QStringLiteral("Формулова Анна Сергеевич")};
        QCOMPARE(firstColumn(sheet(QStringLiteral("Общежитие")), 0), comeAndAsk);
        QCOMPARE(firstColumn(sheet(QStringLiteral("Встреча")), 0), comeAndAsk);
        const Sheet &speakers = sheet(QStringLiteral("Доклады по рубрикам"));
        // A speaker has a row for each rubric chosen, so three speakers make five rows. Домоседов
        // is among them although he stays at home: this list goes by the answer about speaking,
        // and Формулова is missing because of hers.
        QCOMPARE(firstColumn(speakers, 0),
            (QStringList {QStringLiteral("Память"), QStringLiteral("Память"), QStringLiteral("Речь"),
                QStringLiteral("Речь"), QStringLiteral("Эмоции")}));
        QCOMPARE(firstColumn(speakers, 1),
            (QStringList {QStringLiteral("Домоседов Кузьма Сергеевич"),
                QStringLiteral("Петров-Водкин Кузьма Сергеевич"), QStringLiteral("Домоседов Кузьма Сергеевич"),
                QStringLiteral("Петров-Водкин Кузьма Сергеевич"), QStringLiteral("Ли Мин")}));
    }

    // A second value of -1 means that the row's third cell is not checked.
    void counts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("second");
        QTest::newRow("read") << QStringLiteral("Прочитано заявок") << 7 << -1;
        // Seven records less the older copy. The record cut short has no name but still counts as
        // a participant.
        QTest::newRow("without copies") << QStringLiteral("Участников (без повторов)") << 6 << -1;
        QTest::newRow("local") << QStringLiteral("Местных") << 1 << -1;
        // Петров-Водкин, Формулова and Ли Мин. With the one local participant that makes four of
        // six; Домоседов stays at home and the cut record has no answer.
        QTest::newRow("coming") << QStringLiteral("Иногородних, которые приедут") << 3 << -1;
        QTest::newRow("dormitory") << QStringLiteral("Нужно место в общежитии") << 2 << -1;
        QTest::newRow("met") << QStringLiteral("Встретить на вокзале") << 2 << -1;
        QTest::newRow("speakers") << QStringLiteral("Выступят с докладом") << 3 << -1;
        // applications and talks
        QTest::newRow("rubric") << QStringLiteral("Память") << 3 << 2;
        QTest::newRow("rubric with a comma") << QStringLiteral("Адатация, адаптивность, дезадаптация") << 1 << 0;
        QTest::newRow("untouched rubric") << QStringLiteral("Политическая психология") << 0 << 0;
        QTest::newRow("city") << QStringLiteral("Хвалынск") << 3 << -1;
        QTest::newRow("status") << QStringLiteral("Другое: соискатель") << 3 << -1;
        QTest::newRow("arrival day") << QStringLiteral("17 апреля") << 2 << -1;
    }
    void counts()
    {
        QFETCH(QString, label);
        QFETCH(int, count);
        QFETCH(int, second);
        const Sheet &counts = sheet(QStringLiteral("Итоги"));
        const int row = counts.rowOf(label);
        QVERIFY2(row >= 0, qPrintable(label));
        const QJsonArray cells = counts.rows.at(row).toArray();
        // The default of -1 makes a count stored as text, or a missing one, differ from every
        // expected number, zero included.
        QCOMPARE(cells.at(1).toArray().at(1).toInt(-1), count);
        if (second >= 0)
            QCOMPARE(cells.at(2).toArray().at(1).toInt(-1), second);
    }

    // The host city spelt otherwise than Save knows it, in the city box or beside it: the travel
    // answers were saved, so its participants count among those who come, need a dormitory place
    // and are met; the host city chosen from the list does not.
    void hostCityNotChosenFromTheList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        QCOMPARE(exporter({QStringLiteral("--xlsx"), path, QStringLiteral("host-city")}).exitCode, 0);
        const QList<Sheet> sheets = readWorkbook(m_python, path);
        // Returns a copy, so a missing sheet can be answered with an empty one.
        const auto named = [&](const QString &name) {
            for (const Sheet &s : sheets)
                if (s.name == name)
                    return s;
            return Sheet();
        };
        const Sheet counts = named(QStringLiteral("Итоги"));
        // A missing label gives -1, which no expected count equals, so it fails the comparison
        // instead of reading a row that is not there.
        const auto count = [&](const QString &label) {
            const int row = counts.rowOf(label);
            return row < 0 ? -1 : counts.rows.at(row).toArray().at(1).toArray().at(1).toInt(-1);
        };
        // The three records split into one local participant and two who come, and the same two
        // make up both lists below.
        QCOMPARE(count(QStringLiteral("Прочитано заявок")), 3);
        QCOMPARE(count(QStringLiteral("Местных")), 1);
        QCOMPARE(count(QStringLiteral("Иногородних, которые приедут")), 2);
        QCOMPARE(count(QStringLiteral("Нужно место в общежитии")), 2);
        QCOMPARE(count(QStringLiteral("Встретить на вокзале")), 2);
        const QStringList spelledOtherwise
            = {QStringLiteral("Кузнецов Олег Ильич"), QStringLiteral("Лебедева Нина Юрьевна")};
        for (const QString &name : {QStringLiteral("Общежитие"), QStringLiteral("Встреча")}) {
            const Sheet list = named(name);
            QStringList people;
            for (int r = 1; r < list.rows.size(); ++r)
                people.append(list.rows.at(r).toArray().at(0).toArray().at(1).toString());
            QCOMPARE(people, spelledOtherwise);
        }
    }

    // Copies marked in both tables, each naming the one that counts; the report says why it counts
    // and what the other differs in.
    void nearDuplicates()
    {
        const Sheet &main = sheet(QStringLiteral("Главное"));
        QCOMPARE(main.cell(main.rowOf(QStringLiteral("Кузьма Петров-Водкин")), QStringLiteral("Повтор")),
            QStringLiteral("s:копия, учтена in/a-full.zay"));
        QCOMPARE(main.cell(main.rowOf(QStringLiteral("Петров-Водкин Кузьма Сергеевич")), QStringLiteral("Повтор")),
            QStringLiteral("s:учтена из 2 копий; другие: in/old-copy.zay"));
        // A record without copies leaves the column empty.
        QCOMPARE(main.cell(main.rowOf(QStringLiteral("Ли Мин")), QStringLiteral("Повтор")), QString());
        const QString csv = utf8(fileBytes(m_dir.filePath(QStringLiteral("out.csv"))));
        QVERIFY(csv.contains(QStringLiteral(";копия, учтена in/a-full.zay;")));
        // The report gives the name as matching and also lists its three parts as differing, since
        // the match ignores their order. The e-mail appears on both sides too: the contact address
        // was changed, yet the records still have an address in common.
        QVERIFY2(utf8(m_run.out).contains(
                     QStringLiteral("in/old-copy.zay: повтор заявки in/a-full.zay, учтена та (та "
                                    "новее): совпадают имя, дата рождения, паспорт, e-mail; отличаются: "
                                    "Фамилия, Имя, Отчество, Контактный e-mail\n")),
            m_run.out.constData());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
