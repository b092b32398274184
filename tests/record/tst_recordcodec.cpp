/*
 * Checks that a form's answers become the right lines of a record and that such lines become
 * answers again, down to the exact words, flags and error messages. Answers are written into a
 * line buffer, either an empty template or one filled with a marker word, and the tests then look
 * at single lines, at the buffer's size or at the encoded bytes. In the other direction a record
 * is first made by writing the fresh answers, some lines are changed, and the reading is compared
 * with expected answers and messages. The data tables describe a case as a change to the fresh
 * answers and a map from line number to text, so a case names just what differs from the fresh
 * form. Locale and current date are passed in, which keeps the results independent of the machine.
 */
#include "record/Answers.h"
#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/ItemLists.h"
#include "record/LineText.h"
#include "record/RecordCodec.h"
#include "record/RecordLayout.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTest>

#include <functional>

using namespace RecordLayout;
using RecordCodec::Field;

namespace {

// Written and read dates follow this locale unless a test passes another one: 15 March 1980
// becomes 15.03.1980.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
// A fixed day given to the reader, so that cases such as a two-digit year do not change their
// result with the clock.
const QDate Today(2002, 4, 1);

using Change = std::function<void(Answers &)>;
using Lines = QMap<int, QString>;

// The answers of a window as it starts.
Answers freshAnswers()
{
    // The hint texts are ordinary values here: one the user leaves alone is saved like an answer,
    // as "Выберите дату" is for the arrival date. The sex is not set, and a record written from
    // these answers reads back with sex 1, so reading tests must adjust it.
    Answers a;
    a.surname = QStringLiteral("Иванов");
    a.firstName = QStringLiteral("Иван");
    a.patronymic = QStringLiteral("Иванович");
    a.cityChoice = OtherCity;
    a.otherCity = QStringLiteral("Какой?");
    a.birthDate = QDate(2001, 1, 1);
    a.university = QStringLiteral("Например: Тарвинский государственный университет");
    a.universityAbbreviation = QStringLiteral("Например: ТарвГУ");
    a.faculty = QStringLiteral("Например: факультет психологии");
    a.department = QStringLiteral("Например: специализация \"Общая психология и психология личности\"");
    a.citizenship = QStringLiteral("РФ");
    a.status = 0;
    a.workTitle = QStringLiteral("Будьте, пожалуйста, кратки");
    a.genre = 4;
    a.arrivalDate = QStringLiteral("Выберите дату");
    a.departureDate = QStringLiteral("Выберите дату");
    a.station = QStringLiteral("Выберите вокзал");
    a.departureCity = QStringLiteral("(откуда отпраляется поезд/самолет)");
    a.passport = QStringLiteral("Серия и номер паспорта");
    a.passportIssued = QStringLiteral("Кем и когда выдан");
    a.emailOwner = QStringLiteral("В смысле, если это не ваш адрес");
    // Fifty empty lines are still fifty lines of free text. They are stored with their count,
    // unlike a cleared text, whose count is 0.
    a.freeText = Answers::freeTextOf(QStringList(50, QString()));
    return a;
}

// A buffer of the template's shape whose every line says "was", to tell kept lines from written.
LineText markedBuffer()
{
    // emptyLines makes that many line breaks, so there is one more line after the last break. The
    // loop runs over the size, not the break count, to mark that line too.
    LineText t = LineText::emptyLines(TemplateLineCount);
    for (int i = 0; i < TemplateSize; ++i)
        t.setLine(i, QStringLiteral("was"));
    return t;
}

// The buffer is taken by value and returned, so each case starts from its own. With the default
// buffer, a line that still says "was" afterwards is one the writer skipped, while a line written
// as empty reads as "". An empty template could not tell the two apart.
LineText written(const Answers &answers, LineText t = markedBuffer())
{
    RecordCodec::write(answers, t, Russian);
    return t;
}

// Writes the fresh answers into an empty template and then overwrites the given lines. The map
// goes through its keys in ascending order, and a value with a line break would push the later
// lines down, so values must be single lines. A key beyond the end of the buffer changes nothing.
LineText recordOf(const Lines &changes, LineText t = written(freshAnswers(), LineText::emptyLines(TemplateLineCount)))
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        t.setLine(it.key(), it.value());
    return t;
}

// Every message of a reading, in Load's order.
QStringList messages(const RecordCodec::Reading &r)
{
    // Keeps only the texts, so a test can compare the whole list at once and also notice a message
    // it did not expect.
    QStringList all;
    for (const auto &[field, message] : r.errors)
        all.append(message);
    return all;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once for each row. The names of the two must stay in step.
class TestRecordCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fresh form into the template gives the record the program has always written.
    void firstSaveIsTheGoldenRecord()
    {
        // Opened without text mode, so that the CR LF pairs are compared as the bytes they are.
        // The directory comes from a macro that must be a string literal, as it is joined to the
        // file name at compile time.
        QFile golden(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        LineText t = LineText::emptyLines(TemplateLineCount);
        RecordCodec::write(freshAnswers(), t, Russian);
        // Comparing encoded bytes covers line breaks, code page and line order together. Any
        // change to a written text, even to a hint, shows up here.
        QCOMPARE(Cp1251::encode(t.content()), golden.readAll());
    }

    void write_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Lines>("lines");
        const QString was = QStringLiteral("was");

        // The fresh form has OtherCity chosen, so the edit's text goes into the city line and the
        // flag beside it becomes "1".
        QTest::newRow("typed city") << Change([](Answers &a) { a.otherCity = QStringLiteral("Казань"); })
                                    << Lines {{City, QStringLiteral("Казань")}, {CityTyped, QStringLiteral("1")}};
        // With a listed city the flag line is not written at all, hence the marker is still there.
        QTest::newRow("listed city") << Change([](Answers &a) { a.cityChoice = QStringLiteral("Москва"); })
                                     << Lines {{City, QStringLiteral("Москва")}, {CityTyped, was}};
        QTest::newRow("long city cut") << Change([](Answers &a) { a.otherCity = QString(300, u'г'); })
                                       << Lines {{City, QString(255, u'г')}};
        // The department line gets the fixed NoDepartment text in place of the typed one, and the
        // flag is set as well.
        QTest::newRow("no department") << Change([](Answers &a) { a.noDepartment = true; })
                                       << Lines {{Department, NoDepartment}, {NoDepartmentFlag, QStringLiteral("1")}};
        // An own status is stored three times: with its prefix in the status line, bare in its own
        // line, and as index 3.
        QTest::newRow("own status") << Change([](Answers &a) {
            a.status = OtherStatusIndex;
            a.ownStatus = QStringLiteral("Доцент");
        })
                                    << Lines {{Status, QStringLiteral("Другое: Доцент")},
                                           {OwnStatus, QStringLiteral("Доцент")}, {StatusIndex, QStringLiteral("3")}};
        // Without a selection the text lines are written empty, not skipped, and the index lines
        // hold "-1".
        QTest::newRow("nothing selected")
            << Change([](Answers &a) { a.status = a.genre = -1; })
            << Lines {{Status, QString()}, {Genre, QString()}, {StatusIndex, QStringLiteral("-1")},
                   {GenreIndex, QStringLiteral("-1")}};
        QTest::newRow("tests interleave")
            << Change([](Answers &a) {
                   a.personalityTests[1] = true;
                   a.intelligenceTests[0] = true;
               })
            << Lines {{TestsSummary, QStringLiteral(", Кеттела, MMPI")}, {35, QStringLiteral("1")},
                   {41, QStringLiteral("1")}, {34, QStringLiteral("0")}};
        QTest::newRow("other tests") << Change([](Answers &a) {
            a.otherTests = QStringLiteral("Свои");
        }) << Lines {{OtherTests, QStringLiteral("Свои")}, {TestsSummary, QStringLiteral(", Свои")}};
        // An empty "other" answer leaves its line untouched, while the summary is still written,
        // here as an empty text.
        QTest::newRow("no other method") << Change([](Answers &) {})
                                         << Lines {{OtherMathMethod, was}, {OtherTests, was}, {MathSummary, QString()}};
        // The space before the second comma is part of the record's text for this method. Trimming
        // the names when joining them would change the record.
        QTest::newRow("math with its space")
            << Change([](Answers &a) {
                   a.mathMethods[1] = true;
                   a.otherMathMethod = QStringLiteral("Регрессия");
               })
            << Lines {{MathSummary, QStringLiteral(", Кластерный анализ , Регрессия")},
                   {OtherMathMethod, QStringLiteral("Регрессия")}, {64, QStringLiteral("1")}};
        QTest::newRow("authors and others")
            << Change([](Answers &a) {
                   a.citedAuthors[0] = true;
                   a.otherAuthors = QStringLiteral("Иной И.И.");
               })
            << Lines {{AuthorsSummary, QStringLiteral(", Абульханова-Славская К.А., Иной И.И.")},
                   {OtherAuthors, QStringLiteral("Иной И.И.")}, {87, QStringLiteral("1")}};
        QTest::newRow("rubrics") << Change([](Answers &a) {
            a.rubrics[20] = true;
            a.rubrics[34] = true;
        }) << Lines {{RubricsSummary, QStringLiteral(", Память, Речь")}, {230, QStringLiteral("1")}};
        // The expected summary is built from the list itself, in list order, so it follows the
        // list if that changes. The cut to 255 characters counts the separators, including the
        // leading one.
        QString allRubrics;
        for (const char16_t *rubric : ItemLists::Rubrics)
            allRubrics += QStringLiteral(", ") + QString::fromUtf16(rubric);
        QTest::newRow("summary cut at 255")
            << Change([](Answers &a) { a.rubrics.fill(true); }) << Lines {{RubricsSummary, allRubrics.left(255)}};
        // The Blank line is written as empty on each save, so its marker must be gone.
        QTest::newRow("talk") << Change([](Answers &a) { a.talk = true; })
                              << Lines {{Talk, QStringLiteral("Выступит")}, {Blank, QString()}};
        QTest::newRow("host city keeps the travel block")
            << Change([](Answers &a) {
                   a.cityChoice = HostCity;
                   a.arrival = a.dormitory = a.meetMe = true;
               })
            << Lines {{23, was}, {24, was}, {25, was}, {26, was}, {27, was}, {28, was}, {29, was}, {30, was},
                   {MeetMeFlag, QStringLiteral("1")}};
        // Case matters: the lower-case name is not the host city, so the travel block is written,
        // and with arrival unticked it says "НЕ ЕДЕТ".
        QTest::newRow("host city compared exactly")
            << Change([](Answers &a) { a.cityChoice = QStringLiteral("санкт-петербург"); })
            << Lines {{Arrival, QStringLiteral("НЕ ЕДЕТ")}, {City, QStringLiteral("санкт-петербург")}};
        // The dates are written even for someone who does not come. The passport line needs the
        // dormitory tick, and the station and departure city need the meeting tick; without them
        // those lines keep their old text.
        QTest::newRow("not coming") << Change([](Answers &) {})
                                    << Lines {{Arrival, QStringLiteral("НЕ ЕДЕТ")},
                                           {Dormitory, QStringLiteral("Не надо")},
                                           {ArrivalDate, QStringLiteral("Выберите дату")}, {Passport, was},
                                           {MeetWord, QStringLiteral("НЕ встречаем")}, {DepartureCity, was},
                                           {Station, was}};
        QTest::newRow("dormitory, not met")
            << Change([](Answers &a) {
                   a.arrival = a.dormitory = true;
                   a.passport = QStringLiteral("4000 123456");
               })
            << Lines {{Arrival, QStringLiteral("Приедет")}, {Dormitory, QStringLiteral("Надо общежитие")},
                   {Passport, QStringLiteral("4000 123456")}, {DepartureCity, was}, {Station, was}};
        QTest::newRow("met") << Change([](Answers &a) {
            a.arrival = a.meetMe = true;
            a.station = QStringLiteral("Московский");
            a.departureCity = QStringLiteral("Москва");
        })
                             << Lines {{MeetWord, QStringLiteral("Встречаем")}, {Station, QStringLiteral("Московский")},
                                    {DepartureCity, QStringLiteral("Москва")}, {Passport, was}};
        QTest::newRow("free text") << Change([](Answers &a) {
            a.freeText = Answers::freeTextOf({QStringLiteral("а"), QString()});
        }) << Lines {{FreeTextCount, QStringLiteral("2")}, {254, QStringLiteral("а")}, {255, QString()}, {256, was}};
        QTest::newRow("no free text") << Change([](Answers &a) { a.freeText.clear(); })
                                      << Lines {{FreeTextCount, QStringLiteral("0")}, {254, was}};
    }
    void write()
    {
        QFETCH(Change, change);
        QFETCH(Lines, lines);
        Answers a = freshAnswers();
        change(a);
        const LineText t = written(a);
        // Only the lines named by the row are checked. The failure text carries the line number
        // and what was found, which a plain comparison would not show.
        for (auto it = lines.begin(); it != lines.end(); ++it)
            QVERIFY2(t.line(it.key()) == it.value(),
                qPrintable(QStringLiteral("line %1: \"%2\"").arg(it.key()).arg(t.line(it.key()))));
        // A short free text leaves the template's size alone; the buffer grows only when the text
        // reaches past the template's end.
        QCOMPARE(t.size(), qMax(TemplateSize, FreeTextFirst + a.freeTextCount()));
    }

    // The host-city rule read from a record: its travel block was written unless the city came
    // from the city box (line 74 not "1") and is exactly the host city.
    void travelWritten_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("typed"); // line 74
        QTest::addColumn<bool>("block");
        const QString lower = QStringLiteral("санкт-петербург");
        QTest::newRow("host city from the box") << HostCity << QString() << false;
        // The flag counts only when it is exactly "1". With a space before it the city is taken as
        // chosen in the box, so the host city means no travel block.
        QTest::newRow("host city from the box, line 74 not exactly \"1\"") << HostCity << QStringLiteral(" 1") << false;
        QTest::newRow("host city typed beside the box") << HostCity << Ticked << true;
        QTest::newRow("lower case in the box") << lower << QString() << true;
        QTest::newRow("lower case typed beside the box") << lower << Ticked << true;
        QTest::newRow("a space after it in the box") << QStringLiteral("Санкт-Петербург ") << QString() << true;
        QTest::newRow("another city from the box") << QStringLiteral("Москва") << QString() << true;
        QTest::newRow("another city typed") << QStringLiteral("Казань") << Ticked << true;
        QTest::newRow("no city") << QString() << QString() << true;
    }
    void travelWritten()
    {
        QFETCH(QString, city);
        QFETCH(QString, typed);
        QFETCH(bool, block);
        QCOMPARE(RecordLayout::travelWritten(city, typed), block);
    }

    // Save writes or leaves the travel block by the city box's text, and the record it writes
    // tells the same afterwards.
    void travelBlockFollowsTheCity_data()
    {
        QTest::addColumn<QString>("choice"); // the city box
        QTest::addColumn<QString>("typed"); // the edit beside it
        QTest::addColumn<bool>("block");
        const QString lower = QStringLiteral("санкт-петербург");
        QTest::newRow("host city chosen") << HostCity << QStringLiteral("Какой?") << false;
        QTest::newRow("host city chosen, the edit holding it too") << HostCity << HostCity << false;
        QTest::newRow("lower case in the box") << lower << QStringLiteral("Какой?") << true;
        QTest::newRow("a space after it in the box") << QStringLiteral("Санкт-Петербург ") << QString() << true;
        QTest::newRow("host city typed beside the box") << OtherCity << HostCity << true;
        QTest::newRow("lower case typed beside the box") << OtherCity << lower << true;
        QTest::newRow("another city chosen") << QStringLiteral("Москва") << QString() << true;
    }
    void travelBlockFollowsTheCity()
    {
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(bool, block);
        Answers a = freshAnswers();
        a.cityChoice = choice;
        a.otherCity = typed;
        // All three ticks are needed for the check below: without the dormitory or the meeting
        // tick some lines of a written block would keep the marker and look as if the block had
        // been skipped.
        a.arrival = a.dormitory = a.meetMe = true;
        QCOMPARE(writesTravel(choice), block);
        const LineText t = written(a);
        // This relies on the block's lines being consecutive, with Arrival first and Station last.
        for (int line = Arrival; line <= Station; ++line)
            QVERIFY2((t.line(line) != QStringLiteral("was")) == block,
                qPrintable(QStringLiteral("line %1: \"%2\"").arg(line).arg(t.line(line))));
        // For a city from the box the flag line still holds "was", which is not "1", so the
        // reading side also takes it as chosen. For a typed host city the flag is "1" and the
        // block counts as written.
        QCOMPARE(RecordLayout::travelWritten(t.line(City), t.line(CityTyped)), block);
    }

    // A short buffer from a Load grows to every line of the layout; a free text longer than the
    // template's block is stored whole.
    void writeGrowsTheBuffer()
    {
        Answers a = freshAnswers();
        a.freeText = Answers::freeTextOf(QStringList(60, QStringLiteral("строка")));
        // Starts without the template's lines. Since setting a line beyond the end is ignored, the
        // writer has to enlarge the buffer first or the answers would be lost.
        LineText t;
        RecordCodec::write(a, t, Russian);
        QCOMPARE(t.size(), FreeTextFirst + 60);
        QCOMPARE(t.line(FreeTextFirst + 59), QStringLiteral("строка"));
        // The count equals the size because the last line has text. Had it been empty, the content
        // would end in a break and the count would be one less.
        QCOMPARE(t.count(), FreeTextFirst + 60);
    }

    // A record that a Save cannot hold within the capacity is refused before anything past the
    // line that crosses it is written.
    void writeBeyondTheCapacityFails()
    {
        LineText t = recordOf({});
        t.setLine(300, QString(LineText::Capacity - t.content().size() - 500, u'x'));
        Answers a = freshAnswers();
        a.freeText = Answers::freeTextOf(QStringList(10, QString(200, u'y')));
        try {
            RecordCodec::write(a, t, Russian);
            // Reached only if the write went through; the test then fails here instead of passing
            // without an exception.
            QFAIL("no error");
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), QStringLiteral("Text exceeds memo capacity"));
        }
        QVERIFY(t.content().size() <= LineText::Capacity);
    }

    // Dates are written with ASCII digits and an ASCII separator in the locale's order, whatever
    // digits the locale writes, and read back in the same form.
    void datesInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Russian") << Russian << QStringLiteral("15.03.1980");
        // Month first and slashes as in the locale, but with all four digits of the year.
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("3/15/1980");
        QTest::newRow("C, month by number") << QLocale::c() << QStringLiteral("15.03.1980");
        // An empty expectation means the exact form is not fixed: such rows check just the
        // character range, the encoding and the way back.
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QString();
        QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << QString();
        QTest::newRow("Bengali") << QLocale(QLocale::Bengali, QLocale::Bangladesh) << QString();
        QTest::newRow("Marathi") << QLocale(QLocale::Marathi, QLocale::India) << QString();
    }
    void datesInEveryLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        Answers a = freshAnswers();
        a.birthDate = QDate(1980, 3, 15);
        LineText t = LineText::emptyLines(TemplateLineCount);
        RecordCodec::write(a, t, locale);
        const QString line = t.line(BirthDate);
        if (!expected.isEmpty())
            QCOMPARE(line, expected);
        // The range leaves out the space as well as native digits and invisible direction marks.
        // An empty line would pass this loop, but the reading below would refuse it as a date.
        for (QChar c : line)
            QVERIFY2(c.unicode() > 0x20 && c.unicode() < 0x7f, qPrintable(line));
        // Cleared if any character of the record has no byte in the code page, which is what
        // native digits would cause.
        bool complete = false;
        Cp1251::encode(t.content(), &complete);
        QVERIFY(complete);
        // Must be the locale used for writing, since the order of day and month is not stored in
        // the record.
        const RecordCodec::Reading r = RecordCodec::read(t, locale, Today);
        QVERIFY2(r.errors.empty(), qPrintable(messages(r).join(u'\n')));
        QCOMPARE(r.answers.birthDate, a.birthDate);
    }

    void read_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<Change>("expected");
        QTest::newRow("as saved") << Lines {} << Change([](Answers &) {});
        // The city is read into the edit even with the flag line empty; the city box stays at
        // OtherCity.
        QTest::newRow("city into the edit") << Lines {{City, QStringLiteral("Москва")}, {CityTyped, QString()}}
                                            << Change([](Answers &a) { a.otherCity = QStringLiteral("Москва"); });
        // Only the Cyrillic capital letter gives 0. The lower-case letter and the Latin look-alike
        // in the next rows are read like any other text, as 1.
        QTest::newRow("male") << Lines {{SexCode, QStringLiteral("М")}} << Change([](Answers &a) { a.sex = 0; });
        QTest::newRow("lower-case м") << Lines {{SexCode, QStringLiteral("м")}} << Change([](Answers &) {});
        QTest::newRow("Latin M") << Lines {{SexCode, QStringLiteral("M")}} << Change([](Answers &) {});
        QTest::newRow("flags exact") << Lines {{34, QStringLiteral(" 1")}, {35, QStringLiteral("1 ")},
            {36, QStringLiteral("1")}, {NoDepartmentFlag, QStringLiteral("1")}}
                                     << Change([](Answers &a) {
                                            a.personalityTests[2] = true;
                                            a.noDepartment = true;
                                        });
        // "приедет" in lower case does not match the word the writer uses, so arrival stays false
        // while the other two are set.
        QTest::newRow("words exact") << Lines {{Talk, QStringLiteral("Выступит")}, {Arrival, QStringLiteral("приедет")},
            {Dormitory, QStringLiteral("Надо общежитие")}}
                                     << Change([](Answers &a) { a.talk = a.dormitory = true; });
        // An index outside the list is brought to the nearest end instead of being refused: 7
        // becomes 3, and -4 in the next row becomes -1.
        QTest::newRow("status beyond the list")
            << Lines {{StatusIndex, QStringLiteral("7")}} << Change([](Answers &a) { a.status = 3; });
        QTest::newRow("status below -1") << Lines {{StatusIndex, QStringLiteral("-4")}}
                                         << Change([](Answers &a) { a.status = -1; });
        QTest::newRow("status with spaces before")
            << Lines {{StatusIndex, QStringLiteral(" 3")}} << Change([](Answers &a) { a.status = 3; });
        // Both hexadecimal prefixes, "$" and "0x", are accepted as numbers.
        QTest::newRow("status in hex") << Lines {{StatusIndex, QStringLiteral("$2")},
            {GenreIndex, QStringLiteral("0x1")}}
                                       << Change([](Answers &a) {
                                              a.status = 2;
                                              a.genre = 1;
                                          });
        QTest::newRow("no free text") << Lines {{FreeTextCount, QStringLiteral("0")}}
                                      << Change([](Answers &a) { a.freeText.clear(); });
        // The largest 32-bit integer is a valid count, but adding the first free text line to it
        // would overflow an int. The reading ends at the buffer's end, which gives the template's
        // lines from FreeTextFirst on, with "раз" as the first.
        QTest::newRow("count beyond the buffer") << Lines {{FreeTextCount, QStringLiteral("2147483647")},
            {254, QStringLiteral("раз")}} << Change([](Answers &a) {
            QStringList lines(TemplateSize - FreeTextFirst, QString());
            lines[0] = QStringLiteral("раз");
            a.freeText = Answers::freeTextOf(lines);
        });
        // Day and month may have one digit. With the fixed day in 2002 the year 60 means 1960, not
        // 2060.
        QTest::newRow("two-digit year") << Lines {{BirthDate, QStringLiteral("1.2.60")}}
                                        << Change([](Answers &a) { a.birthDate = QDate(1960, 2, 1); });
    }
    void read()
    {
        QFETCH(Lines, lines);
        QFETCH(Change, expected);
        // The fresh form's record loads with "Женский" for no sex, and empty lines where Save wrote
        // nothing: the passport and the station with its city.
        Answers a = freshAnswers();
        a.sex = 1;
        a.passport = a.station = a.departureCity = QString();
        // Applied after the adjustments above, so that a row can override them, as the one for the
        // male sex does.
        expected(a);
        const RecordCodec::Reading r = RecordCodec::read(recordOf(lines), Russian, Today);
        QVERIFY2(r.errors.empty(), qPrintable(messages(r).join(u'\n')));
        QVERIFY(r.answers == a);
    }

    // Each refused line gives Load's message at its field, the others are read all the same.
    void refusedLines_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty date") << Lines {{BirthDate, QString()}} << Field::BirthDate
                                    << QStringLiteral("'' is not a valid date");
        // This is a well-formed date, yet it is refused with a message of its own.
        QTest::newRow("zero date") << Lines {{BirthDate, QStringLiteral("30.12.1899")}} << Field::BirthDate
                                   << QStringLiteral("You must be in ShowCheckbox mode to set to this date");
        QTest::newRow("date before the calendar")
            << Lines {{BirthDate, QStringLiteral("01.01.1700")}} << Field::BirthDate
            << QStringLiteral("Failed to set calendar date or time");
        // Spaces are tolerated before a number but not after it. The message quotes the text with
        // its space.
        QTest::newRow("status with a space after") << Lines {{StatusIndex, QStringLiteral("3 ")}} << Field::Status
                                                   << QStringLiteral("'3 ' is not a valid integer value");
        QTest::newRow("genre empty") << Lines {{GenreIndex, QString()}} << Field::Genre
                                     << QStringLiteral("'' is not a valid integer value");
        // One more than the largest 32-bit integer, so this is an error, while 2147483647 is
        // accepted and limited to the buffer.
        QTest::newRow("count too big") << Lines {{FreeTextCount, QStringLiteral("2147483648")}} << Field::FreeText
                                       << QStringLiteral("'2147483648' is not a valid integer value");
    }
    void refusedLines()
    {
        QFETCH(Lines, lines);
        QFETCH(Field, field);
        QFETCH(QString, message);
        Lines all = lines;
        // The changed surname proves that reading goes on despite the refused line, rather than
        // returning the fresh values.
        all.insert(Surname, QStringLiteral("Петров"));
        const RecordCodec::Reading r = RecordCodec::read(recordOf(all), Russian, Today);
        QCOMPARE(messages(r), QStringList {message});
        // Every other answer is read as from the record without the refused line; the refused
        // one is left empty.
        Answers expected = RecordCodec::read(recordOf({{Surname, QStringLiteral("Петров")}}), Russian, Today).answers;
        // The expected answers come from the reader itself, so this makes sure they do contain the
        // change before they are compared.
        QCOMPARE(expected.surname, QStringLiteral("Петров"));
        // Each case sets the value that stands for a refused line: a null date, -1 for an index,
        // an empty free text. A new field in the table needs its own case here, or the comparison
        // would expect the value of the unchanged record.
        switch (field) {
        case Field::BirthDate:
            expected.birthDate = QDate();
            break;
        case Field::Status:
            expected.status = -1;
            break;
        case Field::Genre:
            expected.genre = -1;
            break;
        case Field::FreeText:
            expected.freeText.clear();
            break;
        }
        QVERIFY(r.answers == expected);
        try {
            // Reading only collects the errors. Asking for a field that has one throws it, with
            // the same message as in the list.
            r.check(field);
            QFAIL("no error");
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // A file of a few lines: the missing ones read as empty, and every refusal is there.
    void shortRecord()
    {
        LineText t;
        // Only the surname and the first name are present. An empty line for the sex gives 1
        // without an error, whereas the date and the three numbers are each refused as empty, the
        // date first.
        t.setContent(QStringLiteral("Петров\r\nПётр"));
        const RecordCodec::Reading r = RecordCodec::read(t, Russian, Today);
        QCOMPARE(r.answers.firstName, QStringLiteral("Пётр"));
        QCOMPARE(r.answers.sex, 1);
        QCOMPARE(messages(r),
            (QStringList {QStringLiteral("'' is not a valid date"), QStringLiteral("'' is not a valid integer value"),
                QStringLiteral("'' is not a valid integer value"), QStringLiteral("'' is not a valid integer value")}));
    }

    // What Save writes, Load reads back as the same answers, but for the city (back in the edit)
    // and the department of one who has none.
    void writtenAnswersReadBack()
    {
        Answers a = freshAnswers();
        a.cityChoice = QStringLiteral("Казань");
        a.sex = 0;
        a.status = 3;
        a.ownStatus = QStringLiteral("Доцент");
        a.noDepartment = true;
        a.rubrics[5] = a.citedAuthors[116] = a.socialTests[5] = a.researchMethods[0] = true;
        // All three ticks are needed for a full round trip: the passport, the station and the
        // departure city are written only under the dormitory or meeting tick and would otherwise
        // read back empty.
        a.arrival = a.meetMe = a.dormitory = true;
        a.freeText = Answers::freeTextOf({QStringLiteral("Интересы"), QString(), QStringLiteral("музыка")});
        const RecordCodec::Reading r
            = RecordCodec::read(written(a, LineText::emptyLines(TemplateLineCount)), Russian, Today);
        QVERIFY(r.errors.empty());
        // The order matters: the edit takes the chosen city before the box is reset to OtherCity.
        a.otherCity = a.cityChoice;
        a.cityChoice = OtherCity;
        // The typed department is not kept in the record; its line holds the fixed text, and that
        // is what comes back.
        a.department = NoDepartment;
        QVERIFY(r.answers == a);
    }
};

// Runs the tests with a core application only, so no display is needed. The include after it
// brings in the generated meta-object code, which a class with Q_OBJECT declared in a source file
// requires.
QTEST_GUILESS_MAIN(TestRecordCodec)
#include "tst_recordcodec.moc"
