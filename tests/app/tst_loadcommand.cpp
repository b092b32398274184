/*
 * Tests the Load command from a file to the controls it fills. A record is a list of lines counted
 * from 0; a test usually takes the golden record, changes a few lines, writes it to a temporary
 * file and loads it into a TForm1. Load first puts the file into the window's buffer Me and then
 * sets the controls in a fixed order. A line it refuses therefore leaves earlier controls with new
 * values, later ones with old values, and the buffer with the refused record. The tests read the
 * form back as named values, together with what is hidden, and compare these with the expected
 * state; the last ones also watch the wait cursor and the paint events.
 */
#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"
#include "form/WaitCursor.h"
#include "record/Cp1251.h"
#include "record/LineText.h"
#include "record/RecordCodec.h"
#include "support/FormSnapshot.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <utility>

using LineChanges = QList<QPair<int, QString>>;

namespace {

// The golden first record as lines, to be changed line by line.
QStringList goldenLines()
{
    // split keeps an empty string after a final line break, so joining the list with CRLF gives
    // the file's text back exactly.
    return Cp1251::decode(fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay")))
        .split(QStringLiteral("\r\n"));
}

// Counts the paint events each widget gets while it lives.
class PaintCounter : public QObject
{
public:
    // A filter on the application object sees the events of all widgets in this thread. QObject's
    // destructor removes it, so counting ends with the counter's scope.
    PaintCounter() { qApp->installEventFilter(this); }
    // A widget that was not painted is not in the hash, and value() then gives 0 without adding
    // it.
    int of(const QObject *widget) const { return m_paints.value(widget); }
    int total() const
    {
        int n = 0;
        for (int paints : m_paints)
            n += paints;
        return n;
    }
    // The highest count of a single widget: 1 means that nothing was painted twice, which total()
    // cannot show.
    int most() const
    {
        int n = 0;
        for (int paints : m_paints)
            n = qMax(n, paints);
        return n;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        // The base class returns false, so the event goes on to its widget and counting changes
        // nothing in the painting.
        return QObject::eventFilter(watched, event);
    }

private:
    // The pointers serve as keys and are never followed, so an entry may outlive its widget.
    QHash<const QObject *, int> m_paints;
};

QStringList withLines(QStringList lines, const LineChanges &changes)
{
    for (const auto &[line, value] : changes) {
        while (lines.size() <= line)
            lines.append(QString());
        lines[line] = value;
    }
    return lines;
}

// Two records that differ in every value Load sets and in every control its rules show or hide:
// the earlier one ticks, selects and shows what the next one leaves, and the other way round.
QStringList contrastingRecord(bool earlier)
{
    QStringList lines = goldenLines();
    const QString tag = earlier ? QStringLiteral("A") : QStringLiteral("B");
    for (int line :
        {0, 1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 15, 16, 18, 25, 26, 27, 29, 30, 31, 32, 33, 72, 73, 75, 81, 82, 84})
        lines[line] = tag + QString::number(line);
    lines[3] = earlier ? QStringLiteral("М") : QStringLiteral("Ж");
    lines[5] = earlier ? QStringLiteral("02.03.1971") : QStringLiteral("04.05.1982");
    // Status 3 shows Label25 and Edit18 and status 1 hides them, so the two records differ in
    // these controls as well as in the chosen item.
    lines[83] = earlier ? QStringLiteral("3") : QStringLiteral("1");
    lines[85] = earlier ? QStringLiteral("2") : QStringLiteral("0");
    lines[22] = earlier ? QStringLiteral("Выступит") : QStringLiteral("Не Выступит!");
    lines[23] = earlier ? QStringLiteral("Приедет") : QStringLiteral("НЕ ЕДЕТ");
    lines[24] = earlier ? QStringLiteral("Надо общежитие") : QStringLiteral("Не надо");
    lines[79] = lines[80] = earlier ? QStringLiteral("1") : QStringLiteral("0");
    for (const auto &[first, last] : {std::pair {34, 71}, {87, 203}, {210, 252}})
        for (int line = first; line <= last; ++line)
            lines[line] = (line % 2 == 0) == earlier ? QStringLiteral("1") : QStringLiteral("0");
    lines[253] = earlier ? QStringLiteral("3") : QStringLiteral("2");
    for (int k = 0; k < 3; ++k)
        lines[254 + k] = tag.toLower() + QString::number(k);
    return lines;
}

// The controls the rules show or hide as Load sets the status group and the boxes.
const QStringList RuledControls {QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
    QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"), QStringLiteral("ComboBox4"),
    QStringLiteral("Edit14"), QStringLiteral("Edit15"), QStringLiteral("Edit23"), QStringLiteral("Label25"),
    QStringLiteral("Edit18")};

// Every value Load sets and whether each ruled control is shown ("shown:Label25"), by name.
FormValues loadedState(const TForm1 &w)
{
    // Label19 and Label20 are not among the ruled controls. They stay hidden after a Load in the
    // tests below, so they could not differ between two records, as the caller demands.
    FormValues state = formValues(w);
    // isHidden is used because most of these windows are never shown: isVisible is false for all
    // children of such a window, while isHidden tells whether the control itself was hidden.
    for (const QString &name : RuledControls)
        state.insert(QStringLiteral("shown:") + name, QString::number(!w.findChild<QWidget *>(name)->isHidden()));
    return state;
}

// Load's steps in order, as far as a refused line can stop it: the names, city and sex; the date;
// the status group and its rule; the genre group; the boxes with their rules, the lists and the
// texts; the free text.
enum LoadStep { Names, Date, StatusStep, GenreStep, BoxesAndTexts, FreeText };

// Gives the step in which Load sets a value. The caller compares steps with "<", so the order of
// the enum has to be Load's own order. A name that is not listed counts as BoxesAndTexts; a
// control that Load sets in another step has to be added here.
LoadStep stepOf(const QString &key)
{
    if (QStringList {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
            QStringLiteral("ComboBox1"), QStringLiteral("RadioGroup1")}
            .contains(key))
        return Names;
    if (key == QLatin1String("DateTimePicker1"))
        return Date;
    // The visibility of Edit18 belongs to the status, whose rule runs as soon as the status is
    // set. Its text, under the plain key "Edit18", comes later with the other texts.
    if (QStringList {QStringLiteral("RadioGroup2"), QStringLiteral("shown:Label25"), QStringLiteral("shown:Edit18")}
            .contains(key))
        return StatusStep;
    if (key == QLatin1String("RadioGroup3"))
        return GenreStep;
    if (key == QLatin1String("Memo1"))
        return FreeText;
    return BoxesAndTexts;
}

} // namespace

// Allows LoadStep as a column type for addColumn and QFETCH. The macro must stand outside any
// namespace, hence after the unnamed one is closed.
Q_DECLARE_METATYPE(LoadStep)

class TestLoadCommand : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run, so a file that one test or row wrote is still there for the
    // next unless it is overwritten or removed.
    QTemporaryDir m_dir;
    // A new window for every test and every data row, made in init and destroyed in cleanup, so no
    // value carries over from one to the next.
    std::unique_ptr<TForm1> w;

    // Writes over a file of the same name. A test that needs two records at once has to give them
    // different names.
    QString writeRecord(const QStringList &lines, const QString &name = QStringLiteral("in.zay"))
    {
        const QString path = m_dir.filePath(name);
        writeFileBytes(path, recordBytes(lines));
        return path;
    }

    // Every value Load sets, as the form shows it: "name=value", Memo1's lines parted by "|".
    QStringList formValues() const
    {
        QStringList v;
        // The leading "::" is needed: this member has the same name as the helper, and a plain
        // call would find the member.
        const FormValues values = ::formValues(*w);
        for (auto it = values.begin(); it != values.end(); ++it) {
            QString value = it.value();
            // Puts the free text on one line for the comparison and its message: "a", an empty
            // line and "b" become "a||b".
            if (it.key() == QStringLiteral("Memo1"))
                value.replace(u'\n', u'|');
            v << it.key() + u'=' + value;
        }
        return v;
    }

    QStringList hiddenDependents() const
    {
        QStringList hidden;
        // The names come out in the order of this list. The expected lists in
        // rulesRunInsideLoad_data are compared as a whole and must keep the same order.
        for (QWidget *c : std::initializer_list<QWidget *> {w->CheckBox4, w->CheckBox5, w->Label17, w->Label18,
                 w->ComboBox2, w->ComboBox3, w->Label19, w->Label20, w->ComboBox4, w->Edit14, w->Edit15, w->Edit23,
                 w->Label25, w->Edit18})
            if (c->isHidden())
                hidden << c->objectName();
        return hidden;
    }

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }
    void init() { w = std::make_unique<TForm1>(); }
    void cleanup() { w.reset(); }

    void saveThenLoadGivesEveryFieldBack()
    {
        w->Edit1->setText(QStringLiteral("Петрова"));
        w->Edit2->setText(QStringLiteral("Анна"));
        // An emptied field, quotes, a semicolon, double spaces and spaces at the end are among the
        // inputs, as these are easily lost on the way through a text file.
        w->Edit3->setText(QString());
        w->RadioGroup1->setItemIndex(1);
        w->ComboBox1->setEditText(QStringLiteral("Казань"));
        w->DateTimePicker1->setPickerDate(QDate(1980, 2, 29));
        w->Edit10->setText(QStringLiteral("вуз; \"кавычки\""));
        w->ComboBox5->setEditText(QStringLiteral("Польша "));
        w->ComboBox6->setEditText(QStringLiteral("3"));
        w->RadioGroup2->setItemIndex(3);
        w->Edit18->setText(QStringLiteral("Доцент"));
        w->RadioGroup3->setItemIndex(1);
        w->Edit5->setText(QStringLiteral("Тема  с двумя пробелами "));
        w->Edit6->setText(QStringLiteral("Первый"));
        w->Edit7->setText(QStringLiteral("Второй"));
        w->Edit8->setText(QStringLiteral("Руководитель"));
        w->Edit9->setText(QStringLiteral("профессор"));
        w->Edit16->setText(QStringLiteral("метод"));
        w->Edit17->setText(QStringLiteral("методика"));
        w->Edit22->setText(QStringLiteral("авторы"));
        // Ticks items 0, 3, 6 and so on, so ticked and unticked items stand side by side and a
        // shift by one line would show.
        for (CheckListBox *l : {w->CheckListBox1, w->CheckListBox2, w->CheckListBox3, w->CheckListBox4,
                 w->CheckListBox5, w->CheckListBox6, w->CheckListBox7, w->CheckListBox8})
            for (int i = 0; i < l->count(); i += 3)
                l->setChecked(i, true);
        w->CheckBox2->setChecked(true);
        w->CheckBox3->setChecked(true);
        w->CheckBox4->setChecked(true);
        w->CheckBox5->setChecked(true);
        w->ComboBox2->setEditText(QStringLiteral("17 апреля"));
        w->ComboBox3->setEditText(QStringLiteral("Позднее 21 апреля"));
        w->ComboBox4->setEditText(QStringLiteral("Витебский"));
        w->Edit14->setText(QStringLiteral("Тверь"));
        w->Edit15->setText(QStringLiteral("1234 567890"));
        w->Edit23->setText(QStringLiteral("ОВД, 2000"));
        w->Edit19->setText(QStringLiteral("a@b.ru"));
        w->Edit20->setText(QStringLiteral("мой"));
        w->Edit21->setText(QStringLiteral("c@d.ru"));
        w->Memo1->setPlainText(QStringLiteral("Интересы:\nпсихология\n\nи музыка"));

        const QString first = m_dir.filePath(QStringLiteral("first.zay"));
        // saveTo and loadFrom return the texts of the error boxes that came up. An empty list
        // means that the command ran without one.
        QCOMPARE(saveTo(*w, first), QStringList());
        // The expected state is the first window's own, changed below at the places where Load by
        // design gives something else back.
        QStringList expected = formValues();
        // The city comes back in Edit4 with ComboBox1 showing "...Другой".
        expected.replaceInStrings(QStringLiteral("Edit4=Какой?"), QStringLiteral("Edit4=Казань"));
        expected.replaceInStrings(QStringLiteral("ComboBox1=Казань"), QStringLiteral("ComboBox1=...Другой"));
        // The free text fills the first lines of the fresh box; its other 46 empty lines stay.
        expected.replaceInStrings(QStringLiteral("Memo1=Интересы:|психология||и музыка"),
            QStringLiteral("Memo1=Интересы:|психология||и музыка|") + QStringList(46, QString()).join(u'|'));

        auto fresh = std::make_unique<TForm1>();
        // formValues and hiddenDependents read w, so the new window has to take its place. The
        // first window moves into fresh and lives until the test ends.
        std::swap(w, fresh);
        QCOMPARE(loadFrom(*w, first), QStringList());
        const QStringList actual = formValues();
        // Compared item by item so that a failure names the one control that differs instead of
        // two long lists.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        // The arrival rule ran before the meet-me box was ticked, so only the station's labels stay hidden.
        QCOMPARE(hiddenDependents(), (QStringList {QStringLiteral("Label19"), QStringLiteral("Label20")}));

        // A Save of the loaded record writes the same record again.
        const QString second = m_dir.filePath(QStringLiteral("second.zay"));
        QCOMPARE(saveTo(*w, second), QStringList());
        const QString third = m_dir.filePath(QStringLiteral("third.zay"));
        QCOMPARE(loadFrom(*w, second), QStringList());
        QCOMPARE(saveTo(*w, third), QStringList());
        // The third file is compared with the second, not with the first: Load moved the city to
        // Edit4, so the record is expected to be stable from the first reload on.
        QCOMPARE(fileBytes(third), fileBytes(second));
    }

    void documentedExceptionsOfTheRoundTrip()
    {
        // No sex chosen comes back as "Женский"; a ticked CheckBox1 brings Edit13 back as "Отсутствует".
        w->CheckBox1->setChecked(true);
        const QString path = m_dir.filePath(QStringLiteral("x.zay"));
        saveTo(*w, path);
        auto fresh = std::make_unique<TForm1>();
        QCOMPARE(loadFrom(*fresh, path), QStringList());
        // Load gives index 0 for the exact capital "М" alone, and index 1 for any other text tried
        // here, an empty one included.
        QCOMPARE(fresh->RadioGroup1->itemIndex(), 1);
        QCOMPARE(fresh->Edit13->text(), QStringLiteral("Отсутствует"));
        QVERIFY(fresh->CheckBox1->isChecked());
    }

    void dialogTitleAndRememberedName()
    {
        const QString path = writeRecord(goldenLines());
        ModalScript script;
        // Both answers are queued before the first command, one for each dialog in turn.
        script.acceptFile(path).acceptFile(path);
        triggerAction(w.get(), QStringLiteral("N3"));
        triggerAction(w.get(), QStringLiteral("N3"));
        QCOMPARE(script.dialogTitles, QStringList(2, QStringLiteral("Открыть файл заявки")));
        // The first dialog proposes no name. The second proposes the name chosen before, without
        // its directory, while fileName() below keeps the full path.
        QCOMPARE(script.dialogProposedNames.at(0), QString());
        QCOMPARE(script.dialogProposedNames.at(1), QStringLiteral("in.zay"));
        QCOMPARE(w->OpenDialog1()->fileName(), path);
    }

    // Cancelling the dialog reads no line and sets no control.
    void cancelChangesNothing()
    {
        w->Edit1->setText(QStringLiteral("typed"));
        const QStringList before = formValues();
        ModalScript script;
        // The second step waits for a box that must not come. The empty list of box texts below
        // proves that cancelling raises no error.
        script.cancelFile().closeMessageBox();
        triggerAction(w.get(), QStringLiteral("N3"));
        QVERIFY(script.boxTexts.isEmpty());
        QCOMPARE(formValues(), before);
        // A new window's buffer already has 307 lines. The count would change if Load had put in a
        // shorter or longer file.
        QCOMPARE(w->Me.count(), 307);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("loaded"); // controls set before the failure
        QTest::addColumn<QStringList>("kept"); // controls left as they were

        const QStringList g = goldenLines();
        // The names and the sex are set before the date, so they show the new record. The genre
        // and the topic come later and keep what a new window shows.
        QTest::newRow("bad date") << withLines(g, {{0, QStringLiteral("Сидоров")}, {5, QStringLiteral("31.02.2001")}})
                                  << QStringLiteral("'31.02.2001' is not a valid date.")
                                  << QStringList {QStringLiteral("Edit1=Сидоров"), QStringLiteral("RadioGroup1=1")}
                                  << QStringList {QStringLiteral("RadioGroup3=4"),
                                         QStringLiteral("Edit5=Будьте, пожалуйста, кратки")};
        // This text is a valid date, so it passes the parser and is refused by the date picker,
        // with the picker's own message. The picker keeps its initial day.
        QTest::newRow("zero date") << withLines(g, {{5, QStringLiteral("30.12.1899")}, {3, QStringLiteral("М")}})
                                   << QStringLiteral("You must be in ShowCheckbox mode to set to this date.")
                                   << QStringList {QStringLiteral("RadioGroup1=0")}
                                   << QStringList {QStringLiteral("DateTimePicker1=2001-01-01")};
        // Also a valid date for the parser, but outside the range of the picker, which answers
        // with yet another message.
        QTest::newRow("date out of range")
            << withLines(g, {{5, QStringLiteral("01.01.0100")}})
            << QStringLiteral("Failed to set calendar date or time.") << QStringList {QStringLiteral("RadioGroup1=1")}
            << QStringList {QStringLiteral("DateTimePicker1=2001-01-01")};
        // A space after the number is refused, whereas a space before it is accepted, as the row
        // with " $2" in readingRules shows.
        QTest::newRow("status trailing space") << withLines(g, {{83, QStringLiteral("3 ")}, {85, QStringLiteral("1")}})
                                               << QStringLiteral("'3 ' is not a valid integer value.")
                                               << QStringList {QStringLiteral("DateTimePicker1=2001-01-01")}
                                               << QStringList {QStringLiteral("RadioGroup3=4")};
        // Status 2 is applied before the genre is read, so it stays although the next number is
        // refused.
        QTest::newRow("genre junk") << withLines(g, {{83, QStringLiteral("2")}, {85, QStringLiteral("four")}})
                                    << QStringLiteral("'four' is not a valid integer value.")
                                    << QStringList {QStringLiteral("RadioGroup2=2")}
                                    << QStringList {QStringLiteral("RadioGroup3=4"), QStringLiteral("CheckBox2=0")};
        QTest::newRow("free text count junk")
            << withLines(
                   g, {{253, QStringLiteral("много")}, {82, QStringLiteral("последнее")}, {254, QStringLiteral("x")}})
            << QStringLiteral("'много' is not a valid integer value.")
            << QStringList {QStringLiteral("Edit22=последнее"), QStringLiteral("Edit9=")}
            << QStringList {QStringLiteral("Memo1=") + QStringList(50, QString()).join(u'|')};
        // Lines beyond the end of the record read as empty. The three names are set, the missing
        // city empties Edit4, and the missing date then stops the Load before Edit10.
        QTest::newRow("few lines") << QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                                   << QStringLiteral("'' is not a valid date.")
                                   << QStringList {QStringLiteral("Edit1=a"), QStringLiteral("Edit3=c"),
                                          QStringLiteral("Edit4="), QStringLiteral("ComboBox1=...Другой")}
                                   << QStringList {
                                          QStringLiteral("Edit10=Например: Тарвинский государственный университет")};
    }
    void failures()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, kept);
        // Gives Edit4 a text of its own, so "Edit4=" in the row with few lines can come only from
        // Load emptying it.
        w->Edit4->setText(QStringLiteral("was"));
        const QString path = writeRecord(lines);
        QCOMPARE(loadFrom(*w, path), QStringList {message});
        const QStringList values = formValues();
        // Both lists are checked alike, for a "name=value" that must be present. They are kept
        // apart to show which values Load set and which it left.
        for (const QString &v : loaded + kept)
            QVERIFY2(values.contains(v), qPrintable(v));
        // The buffer holds the loaded content whatever failed.
        QCOMPARE(w->Me.content(), lines.join(QStringLiteral("\r\n")));
    }

    // A record refused at one line, loaded over a window that showed another record: the controls
    // Load set before that line show the new record, the control of that line and all after it
    // still show the earlier one, hidden or shown as they were.
    void refusedLineKeepsTheEarlierRecord_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<LoadStep>("step");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, int line, const QString &text, LoadStep step, const QString &message) {
            QTest::newRow(name) << line << text << step << message;
        };
        // The text stands in the message as it was read, spaces included. An empty line gives two
        // quotes with nothing between them.
        const QString notADate = QStringLiteral("'%1' is not a valid date.");
        const QString notAnInteger = QStringLiteral("'%1' is not a valid integer value.");
        row("date: no 31 February", 5, QStringLiteral("31.02.1982"), Date, notADate.arg(QStringLiteral("31.02.1982")));
        row("date: empty", 5, QString(), Date, notADate.arg(QString()));
        row("date: the zero date", 5, QStringLiteral("30.12.1899"), Date,
            QStringLiteral("You must be in ShowCheckbox mode to set to this date."));
        // A real date that the parser takes and the picker's range excludes, so the Load stops at
        // the same step with a different message.
        row("date: before the calendar", 5, QStringLiteral("01.01.1700"), Date,
            QStringLiteral("Failed to set calendar date or time."));
        row("status: space after", 83, QStringLiteral("1 "), StatusStep, notAnInteger.arg(QStringLiteral("1 ")));
        row("status: empty", 83, QString(), StatusStep, notAnInteger.arg(QString()));
        row("status: a word", 83, QStringLiteral("один"), StatusStep, notAnInteger.arg(QStringLiteral("один")));
        // This is 2 to the power of 32, plus 1. Cut to 32 bits it would become 1, a valid status,
        // so the row proves that such a number is refused and does not wrap.
        row("status: beyond 32 bits", 83, QStringLiteral("4294967297"), StatusStep,
            notAnInteger.arg(QStringLiteral("4294967297")));
        row("genre: space after", 85, QStringLiteral("0 "), GenreStep, notAnInteger.arg(QStringLiteral("0 ")));
        row("genre: a sign alone", 85, QStringLiteral("-"), GenreStep, notAnInteger.arg(QStringLiteral("-")));
        // "$" starts a hexadecimal number, as in the accepted " $2", but needs at least one digit
        // after it.
        row("genre: hex without digits", 85, QStringLiteral("$"), GenreStep, notAnInteger.arg(QStringLiteral("$")));
        row("free text count: space after", 253, QStringLiteral("2 "), FreeText,
            notAnInteger.arg(QStringLiteral("2 ")));
        row("free text count: empty", 253, QString(), FreeText, notAnInteger.arg(QString()));
        row("free text count: a word", 253, QStringLiteral("два"), FreeText, notAnInteger.arg(QStringLiteral("два")));
    }
    void refusedLineKeepsTheEarlierRecord()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(LoadStep, step);
        QFETCH(QString, message);

        // Both windows show the earlier record, then the user picks a city from the list.
        const QString earlier = writeRecord(contrastingRecord(true), QStringLiteral("earlier.zay"));
        TForm1 whole;
        // Both loads leave ComboBox1 at "...Другой", which would hide whether the next Load
        // touched it. Picking "Москва" in between makes that change visible.
        for (TForm1 *window : {w.get(), &whole}) {
            QCOMPARE(loadFrom(*window, earlier), QStringList());
            window->ComboBox1->setCurrentIndex(window->ComboBox1->findText(QStringLiteral("Москва")));
        }
        const FormValues shownEarlier = loadedState(*w);
        // The next record whole, into the other window: it changes every value and every ruled control.
        QCOMPARE(loadFrom(whole, writeRecord(contrastingRecord(false), QStringLiteral("whole.zay"))), QStringList());
        const FormValues shownNext = loadedState(whole);
        // Tests the two records themselves. A value that is equal in both could not tell a control
        // that was set from one that was left alone, so the final comparison would prove nothing
        // for it.
        QCOMPARE(shownNext.keys(), shownEarlier.keys());
        for (auto it = shownNext.begin(); it != shownNext.end(); ++it)
            QVERIFY2(it.value() != shownEarlier.value(it.key()), qPrintable(it.key() + QStringLiteral(" unchanged")));

        QStringList next = contrastingRecord(false);
        // Just this line differs from the whole record loaded above, so shownNext is the right
        // reference for all steps before it.
        next[line] = text;
        QCOMPARE(loadFrom(*w, writeRecord(next, QStringLiteral("next.zay"))), QStringList {message});
        const FormValues shown = loadedState(*w);
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            const bool set = stepOf(it.key()) < step;
            const QString expected = (set ? shownNext : shownEarlier).value(it.key());
            QVERIFY2(it.value() == expected,
                qPrintable(QStringLiteral("%1 is \"%2\", expected the %3 record's \"%4\"")
                               .arg(it.key(), it.value(), set ? QStringLiteral("next") : QStringLiteral("earlier"),
                                   expected)));
        }
        // The buffer holds the refused record whatever it refused.
        QCOMPARE(w->Me.content(), next.join(QStringLiteral("\r\n")));
    }

    // A file Load cannot read leaves a window that showed a record as it was, buffer included.
    void unreadableFileKeepsTheEarlierRecord_data()
    {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("cannot open") << false;
        QTest::newRow("beyond the capacity") << true;
    }
    void unreadableFileKeepsTheEarlierRecord()
    {
        QFETCH(bool, tooLarge);
        QCOMPARE(loadFrom(*w, writeRecord(contrastingRecord(true), QStringLiteral("earlier.zay"))), QStringList());
        const FormValues shownEarlier = loadedState(*w);
        const QString bufferEarlier = w->Me.content();
        const QString path = m_dir.filePath(QStringLiteral("unreadable.zay"));
        // The directory is shared, so a file of this name may be left from another row. Removing
        // it makes the opening fail in the first row.
        QFile::remove(path);
        QString message = QStringLiteral("Cannot open file %1.").arg(path);
        if (tooLarge) {
            QStringList lines = contrastingRecord(false);
            // One line alone has as many characters as the capacity, so the record with its other
            // lines goes beyond it.
            lines.last() = QString(LineText::Capacity, u'x');
            writeRecord(lines, QStringLiteral("unreadable.zay"));
            message = QStringLiteral("Text exceeds memo capacity.");
        }
        QCOMPARE(loadFrom(*w, path), QStringList {message});
        QCOMPARE(loadedState(*w), shownEarlier);
        // Here the buffer keeps the earlier record, unlike after a refused line: the file fails
        // before its text can replace the buffer's.
        QCOMPARE(w->Me.content(), bufferEarlier);
    }

    void unreadableFilesChangeNothing()
    {
        w->Edit1->setText(QStringLiteral("typed"));
        const QStringList before = formValues();
        const QString missing = m_dir.filePath(QStringLiteral("missing.zay"));
        QCOMPARE(loadFrom(*w, missing), QStringList {QStringLiteral("Cannot open file %1.").arg(missing)});
        QCOMPARE(formValues(), before);

        const QString big = m_dir.filePath(QStringLiteral("big.zay"));
        {
            // The inner block closes the file before Load opens it. resize makes it one byte
            // longer than the capacity without building its content in memory.
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(LineText::Capacity + 1));
        }
        QCOMPARE(loadFrom(*w, big), QStringList {QStringLiteral("Text exceeds memo capacity.")});
        QCOMPARE(formValues(), before);
        QCOMPARE(w->Me.count(), 307);
        // Not left for the end of the run, as the file has the size of the whole capacity.
        QFile::remove(big);
    }

    // Each row names the lines to change in the golden record and the values that must then be on
    // the form. Other values are not compared.
    void readingRules_data()
    {
        QTest::addColumn<LineChanges>("changes");
        QTest::addColumn<QStringList>("values");
        using C = LineChanges;
        QTest::newRow("lower-case sex") << C {{3, QStringLiteral("м")}}
                                        << QStringList {QStringLiteral("RadioGroup1=1")};
        QTest::newRow("Latin M") << C {{3, QStringLiteral("M")}} << QStringList {QStringLiteral("RadioGroup1=1")};
        QTest::newRow("male") << C {{3, QStringLiteral("М")}} << QStringList {QStringLiteral("RadioGroup1=0")};
        QTest::newRow("flag with spaces") << C {{34, QStringLiteral(" 1")}, {35, QStringLiteral("1 ")},
            {36, QStringLiteral("1")}} << QStringList {QStringLiteral("CheckListBox2=0010000")};
        // A status beyond the last item selects the last one, 3, and raises no error. The row
        // below with genre -5 shows the lower end, where the result is -1, no item.
        QTest::newRow("status 7 clamps") << C {{83, QStringLiteral("7")}}
                                         << QStringList {QStringLiteral("RadioGroup2=3")};
        QTest::newRow("status with space and hex")
            << C {{83, QStringLiteral(" $2")}} << QStringList {QStringLiteral("RadioGroup2=2")};
        QTest::newRow("genre below -1") << C {{85, QStringLiteral("-5")}}
                                        << QStringList {QStringLiteral("RadioGroup3=-1")};
        QTest::newRow("talk word exact") << C {{22, QStringLiteral("выступит")}}
                                         << QStringList {QStringLiteral("CheckBox2=0")};
        QTest::newRow("talk") << C {{22, QStringLiteral("Выступит")}} << QStringList {QStringLiteral("CheckBox2=1")};
        // Two digits fall into the hundred years that begin 50 years ago.
        const int year = QDate::currentDate().year();
        // If the current year were 2030, the hundred years would run from 1980 to 2079. This row
        // would write "20" and expect 2020, and the next one "40" and expect 2040. The padding
        // keeps a year such as 2005 at two digits, "05".
        QTest::newRow("two-digit year, past")
            << C {{5, QStringLiteral("01.02.%1").arg((year - 10) % 100, 2, 10, QLatin1Char('0'))}}
            << QStringList {QStringLiteral("DateTimePicker1=%1-02-01").arg(year - 10)};
        QTest::newRow("two-digit year, ahead")
            << C {{5, QStringLiteral("01.02.%1").arg((year + 10) % 100, 2, 10, QLatin1Char('0'))}}
            << QStringList {QStringLiteral("DateTimePicker1=%1-02-01").arg(year + 10)};
        QTest::newRow("count 0 leaves the free text")
            << C {{253, QStringLiteral("0")}, {254, QStringLiteral("x")}}
            << QStringList {QStringLiteral("Memo1=") + QStringList(50, QString()).join(u'|')};
        QTest::newRow("count beyond the record")
            << C {{253, QStringLiteral("2147483647")}, {254, QStringLiteral("first")}}
            << QStringList {QStringLiteral("Memo1=first|") + QStringList(53, QString()).join(u'|')};
    }
    void readingRules()
    {
        QFETCH(LineChanges, changes);
        QFETCH(QStringList, values);
        QCOMPARE(loadFrom(*w, writeRecord(withLines(goldenLines(), changes))), QStringList());
        const QStringList actual = formValues();
        for (const QString &v : values)
            QVERIFY2(actual.contains(v), qPrintable(v));
    }

    // Free text beyond the box's lines comes back whole, and the box's later lines stay.
    void freeTextGrowsTheBox()
    {
        QStringList g = goldenLines();
        QStringList text;
        for (int i = 0; i < 54; ++i)
            text << QStringLiteral("l%1").arg(i);
        g = withLines(g, {{253, QStringLiteral("54")}});
        // The last index is 254 + 53 = 307. Indexing does not lengthen the list as withLines does,
        // so the golden list must already reach that far.
        for (int i = 0; i < 54; ++i)
            g[254 + i] = text.at(i);
        QCOMPARE(loadFrom(*w, writeRecord(g)), QStringList());
        QCOMPARE(w->Memo1->lines(), text);

        // Load writes over the box line by line and does not clear it first: two loaded lines
        // replace "a" and "b", while "c" and "d" stay.
        w->Memo1->setPlainText(QStringLiteral("a\nb\nc\nd"));
        g = withLines(
            goldenLines(), {{253, QStringLiteral("2")}, {254, QStringLiteral("X")}, {255, QStringLiteral("Y")}});
        QCOMPARE(loadFrom(*w, writeRecord(g)), QStringList());
        QCOMPARE(w->Memo1->lines(),
            (QStringList {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("c"), QStringLiteral("d")}));
    }

    // The wait cursor shows once a command has run half a second, at its next check, and goes
    // with the command.
    void waitCursorAfterHalfASecond()
    {
        {
            // Creating the object starts the clock but shows nothing; the cursor can appear only
            // at a later check().
            const WaitCursor wait;
            WaitCursor::check();
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            // Sleeps without running the event loop, so the cursor seen afterwards comes from the
            // check() and not from a timer. The extra 50 ms keep the test off the exact limit.
            QTest::qSleep(WaitCursor::Delay + 50);
            WaitCursor::check();
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // No command runs: nothing to show.
        WaitCursor::check();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A Load of a free text of many lines shows the wait cursor while the box takes the text, from
    // half a second on, and takes it away at its end; a record of a few lines never shows it.
    void waitCursorOverALongLoad_data()
    {
        QTest::addColumn<int>("freeTextLines");
        QTest::newRow("50 lines") << 50;
        QTest::newRow("800,000 lines") << 800000;
    }
    void waitCursorOverALongLoad()
    {
        QFETCH(int, freeTextLines);
        const QByteArray header = recordBytes(goldenLines().mid(0, 253)) + "\r\n";
        const QString path = m_dir.filePath(QStringLiteral("long.zay"));
        writeFileBytes(
            path, header + QByteArray::number(freeTextLines) + QByteArray("\r\n").repeated(freeTextLines + 1));

        // What the cursor is each time the box has taken a piece of the text, and when.
        struct Seen
        {
            qint64 elapsed;
            bool waiting;
        };
        QList<Seen> seen;
        QElapsedTimer clock;
        // The document reports each insertion as it happens, which gives a look at the cursor in
        // the middle of a Load that never returns to the event loop.
        connect(w->Memo1->document(), &QTextDocument::contentsChange, this, [&] {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            seen.append({clock.elapsed(), cursor && cursor->shape() == Qt::WaitCursor});
        });
        // Without the dialog, so that the Load's clock starts just after this one.
        clock.start();
        w->loadFrom(path);
        const qint64 took = clock.elapsed();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // A text shorter than the box leaves the box's remaining lines in place, so the count does
        // not fall below its initial number.
        QCOMPARE(w->Memo1->count(), qMax(freeTextLines, MemoBox::InitialLines));

        // The box is checked before each piece: a piece taken from half a second on (and a little
        // more, for the clocks' difference) is followed by one under the wait cursor.
        constexpr qint64 Slack = 20;
        int late = 0;
        // Checks both directions. No piece is under the wait cursor before the delay has passed,
        // and a piece that ended later than the delay plus the slack must be followed by one under
        // it. With a delay of 500 ms, a piece at 530 ms binds the next one, while a piece at 510
        // ms does not.
        for (qsizetype i = 0; i < seen.size(); ++i) {
            if (seen.at(i).waiting)
                QVERIFY2(seen.at(i).elapsed >= WaitCursor::Delay, qPrintable(QString::number(seen.at(i).elapsed)));
            if (i + 1 < seen.size() && seen.at(i).elapsed >= WaitCursor::Delay + Slack) {
                QVERIFY2(seen.at(i + 1).waiting,
                    qPrintable(QStringLiteral("piece %1 at %2 ms").arg(i + 1).arg(seen.at(i + 1).elapsed)));
                ++late;
            }
        }
        // On a fast machine the long text may be in before the cursor is due. Nothing was then
        // proved, so the row is skipped and not counted as passed.
        if (freeTextLines > MemoBox::InitialLines && late == 0)
            QSKIP(
                qPrintable(QStringLiteral("the box took the text in %1 ms, before the wait cursor was due").arg(took)));
    }

    void rulesRunInsideLoad_data()
    {
        QTest::addColumn<LineChanges>("changes");
        QTest::addColumn<bool>("allTickedBefore");
        // Three digits for CheckBox3, CheckBox4 and CheckBox5 in this order: "110" means that the
        // first two are ticked.
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QStringList>("hidden");
        using C = LineChanges;
        const QStringList all {QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
            QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"),
            QStringLiteral("Label19"), QStringLiteral("Label20"), QStringLiteral("ComboBox4"), QStringLiteral("Edit14"),
            QStringLiteral("Edit15"), QStringLiteral("Edit23"), QStringLiteral("Label25"), QStringLiteral("Edit18")};
        // Rows name what is shown, and this gives the rest as hidden, in the order of the full
        // list, which the comparison needs.
        auto except = [&](const QStringList &shown) {
            QStringList h = all;
            for (const QString &s : shown)
                h.removeAll(s);
            return h;
        };
        QTest::newRow("comes, met, no dormitory")
            << C {{23, QStringLiteral("Приедет")}, {80, QStringLiteral("1")}, {24, QStringLiteral("Не надо")}} << false
            << QStringLiteral("110")
            << except({QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
                   QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"),
                   QStringLiteral("ComboBox4"), QStringLiteral("Edit14")});
        QTest::newRow("comes, met, dormitory")
            << C {{23, QStringLiteral("Приедет")}, {80, QStringLiteral("1")}, {24, QStringLiteral("Надо общежитие")}}
            << false << QStringLiteral("111")
            << except({QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
                   QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"),
                   QStringLiteral("ComboBox4"), QStringLiteral("Edit14"), QStringLiteral("Edit15"),
                   QStringLiteral("Edit23")});
        QTest::newRow("stays, but met") << C {{23, QStringLiteral("НЕ ЕДЕТ")}, {80, QStringLiteral("1")}} << false
                                        << QStringLiteral("010")
                                        << except({QStringLiteral("ComboBox4"), QStringLiteral("Edit14")});
        QTest::newRow("stays, dormitory")
            << C {{24, QStringLiteral("Надо общежитие")}} << false << QStringLiteral("001")
            << except({QStringLiteral("Edit15"), QStringLiteral("Edit23")});
        // The golden record unchanged, loaded over ticked boxes: Load has to untick them, and
        // their rules have to hide what they had shown.
        QTest::newRow("stays, all ticked before") << C {} << true << QStringLiteral("000") << all;
        QTest::newRow("status other") << C {{83, QStringLiteral("3")}} << false << QStringLiteral("000")
                                      << except({QStringLiteral("Label25"), QStringLiteral("Edit18")});
    }
    void rulesRunInsideLoad()
    {
        QFETCH(LineChanges, changes);
        QFETCH(bool, allTickedBefore);
        QFETCH(QString, ticks);
        QFETCH(QStringList, hidden);
        if (allTickedBefore) {
            w->CheckBox3->setChecked(true);
            w->CheckBox4->setChecked(true);
            w->CheckBox5->setChecked(true);
            // Going to 3 and back makes the status rule run before the Load, so the window is not
            // in its initial state when the record arrives.
            w->RadioGroup2->setItemIndex(3);
            w->RadioGroup2->setItemIndex(0);
        }
        QCOMPARE(loadFrom(*w, writeRecord(withLines(goldenLines(), changes))), QStringList());
        // QString::number turns a bool into "1" or "0", which gives the three digits in the order
        // of the table.
        const QString actualTicks = QString::number(w->CheckBox3->isChecked())
            + QString::number(w->CheckBox4->isChecked()) + QString::number(w->CheckBox5->isChecked());
        QCOMPARE(actualTicks, ticks);
        QCOMPARE(hiddenDependents(), hidden);
    }

    void noStatusKeepsVisibilityAndSavesMinusOne()
    {
        w->RadioGroup2->setItemIndex(3);
        QVERIFY(!w->Edit18->isHidden());
        QCOMPARE(loadFrom(*w, writeRecord(withLines(goldenLines(), {{83, QStringLiteral("-1")}}))), QStringList());
        QCOMPARE(w->RadioGroup2->itemIndex(), -1);
        // With index -1 no status is chosen, and the rule hides nothing: Edit18 remains as the
        // earlier status 3 left it.
        QVERIFY(!w->Edit18->isHidden());
        QCOMPARE(saveToBuffer(*w), QStringList());
        QCOMPARE(w->Me.line(14), QString());
        QCOMPARE(w->Me.line(83), QStringLiteral("-1"));
    }

    // Load paints nothing while it sets the controls; the event loop then paints each control it
    // changed once, and leaves the others alone.
    void paintsOnlyWhatChangedAndOnlyAfterwards()
    {
        // A window that is not shown gets no paint events. The first paints have to be over before
        // the counter is created, hence the wait and the processEvents.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
        PaintCounter paints;
        // Fills the buffer and applies the record directly. A file dialog would bring paint events
        // of its own and run the event loop during the Load.
        w->Me.setContent(Cp1251::decode(recordBytes(withLines(
            goldenLines(), {{0, QStringLiteral("Петров")}, {3, QStringLiteral("М")}, {83, QStringLiteral("3")}}))));
        w->apply(RecordCodec::read(w->Me));
        QCOMPARE(paints.total(), 0);
        QTRY_VERIFY(paints.of(w->Edit1) > 0);
        // One more pass of the event loop lets a second paint arrive, if there is one, before the
        // counts are compared.
        QCoreApplication::processEvents();
        QCOMPARE(paints.of(w->Edit1), 1);
        QCOMPARE(paints.most(), 1);
        QCOMPARE(paints.of(w->Label1), 0);
    }

    // A loaded text highlights its own item in the box's list, or none, whatever was picked before.
    void loadedTextsHighlightTheirItems()
    {
        // The boxes start on other items, so an index that Load failed to update would show below.
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("Москва")));
        w->ComboBox2->setCurrentIndex(2);
        w->ComboBox5->setCurrentIndex(3);
        const QString path = writeRecord(withLines(goldenLines(),
            {{4, QStringLiteral("Казань")}, {16, QStringLiteral("Украина")}, {25, QStringLiteral("к 20 апреля")}}));
        QCOMPARE(loadFrom(*w, path), QStringList());
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("...Другой"));
        QCOMPARE(w->Edit4->text(), QStringLiteral("Казань"));
        QCOMPARE(w->ComboBox5->currentIndex(), 1);
        QCOMPARE(w->ComboBox2->currentIndex(), -1);
        QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("к 20 апреля"));
    }

    void lfOnlyRecordLoads()
    {
        const QString path = m_dir.filePath(QStringLiteral("lf.zay"));
        // Joined with LF alone. The first line must come without stray characters, and the count
        // must equal that of a CRLF record.
        writeFileBytes(path, Cp1251::encode(withLines(goldenLines(), {{0, QStringLiteral("Лф")}}).join(u'\n')));
        QCOMPARE(loadFrom(*w, path), QStringList());
        QCOMPARE(w->Edit1->text(), QStringLiteral("Лф"));
        QCOMPARE(w->Me.count(), 307);
    }
};

QTEST_MAIN(TestLoadCommand)
#include "tst_loadcommand.moc"
