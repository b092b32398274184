/*
 * Runs the Save command of a real window and checks the record it produces, both in the line
 * buffer w->Me and in the written file, decoded from code page 1251 and split at CR LF. A case
 * sets controls, queues the answers to the modal dialogs, triggers Save and compares lines by
 * number, counted from 0. Save fills the buffer before its file dialog is answered, so many cases
 * cancel or skip the file and read the buffer alone. The window is new for every case and table
 * row, while the temporary folder is shared by them all.
 */
#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"
#include "record/Cp1251.h"
#include "record/LineText.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Setup = std::function<void(TForm1 &)>;
// Makes the type known to Qt's meta-type system, through which addColumn and QFETCH pass each
// row's callable.
Q_DECLARE_METATYPE(Setup)

namespace {

// Marks lines that a Save must leave as they were.
void markLines(TForm1 &w, std::initializer_list<int> lines)
{
    for (int line : lines)
        w.Me.setLine(line, QStringLiteral("earlier %1").arg(line));
}

} // namespace

class TestSaveCommand : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run and is deleted with this object. Cases therefore use file
    // names of their own: the cancelled-dialog case, for one, relies on nobody having written
    // Петров.zay.
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> w;

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }
    // Called before each row of a table as well, so every setup in lines_data starts from default
    // controls and a blank record.
    void init() { w = std::make_unique<TForm1>(); }
    void cleanup() { w.reset(); }

    void firstSaveMatchesTheGoldenRecord()
    {
        const QString path = m_dir.filePath(QStringLiteral("first.zay"));
        ModalScript script;
        // The answer must be queued before the action is triggered, since the modal dialog holds
        // up the call until it closes.
        script.acceptFile(path);
        QVERIFY(triggerAction(w.get(), QStringLiteral("N2")));
        QVERIFY(script.unexpected.isEmpty());
        QCOMPARE(script.dialogTitles, QStringList {QStringLiteral("Сохранить заявку в файл")});
        // The proposed name comes from the surname field, which holds Иванов in a new window.
        QCOMPARE(script.dialogProposedNames, QStringList {QStringLiteral("Иванов")});

        const QByteArray golden = fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay"));
        const QStringList expected = Cp1251::decode(golden).split(QStringLiteral("\r\n"));
        const QStringList actual = Cp1251::decode(fileBytes(path)).split(QStringLiteral("\r\n"));
        // Equal line counts keep at(i) within range in the loop below.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(
                actual.at(i) == expected.at(i), qPrintable(QStringLiteral("line %1: %2").arg(i).arg(actual.at(i))));
        // The loop names the first line that differs; this compares the raw bytes too, so a
        // difference lost in decoding is still found.
        QCOMPARE(fileBytes(path), golden);
        // Save changes nothing on the form.
        QCOMPARE(w->Edit1->text(), QStringLiteral("Иванов"));
    }

    void lines_data()
    {
        // The second and third columns run in parallel: values.at(i) is the text expected on
        // record line lines.at(i).
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QStringList>("values");

        // One choice reaches three lines: 14 has the typed status behind a prefix, 81 the typed
        // text alone, 83 the index of the chosen button.
        QTest::newRow("status in own words") << Setup([](TForm1 &w) {
            w.RadioGroup2->setItemIndex(3);
            w.Edit18->setText(QStringLiteral("Преподаватель"));
        }) << QList<int> {14, 81, 83}
                                             << QStringList {QStringLiteral("Другое: Преподаватель"),
                                                    QStringLiteral("Преподаватель"), QStringLiteral("3")};
        QTest::newRow("city from the list") << Setup([](TForm1 &w) {
            markLines(w, {74});
            w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Москва")));
        }) << QList<int> {4, 74} << QStringList {QStringLiteral("Москва"), QStringLiteral("earlier 74")};
        QTest::newRow("typed city") << Setup([](TForm1 &w) { w.Edit4->setText(QString(300, u'г')); })
                                    << QList<int> {4, 74} << QStringList {QString(255, u'г'), QStringLiteral("1")};
        QTest::newRow("host city keeps the travel block")
            << Setup([](TForm1 &w) {
                   markLines(w, {23, 24, 25, 26, 27, 28, 29, 30});
                   w.ComboBox1->setEditText(QStringLiteral("Санкт-Петербург"));
                   w.CheckBox3->setChecked(true);
                   w.CheckBox4->setChecked(true);
                   w.CheckBox5->setChecked(true);
               })
            << QList<int> {4, 23, 27, 30, 80}
            << QStringList {QStringLiteral("Санкт-Петербург"), QStringLiteral("earlier 23"),
                   QStringLiteral("earlier 27"), QStringLiteral("earlier 30"), QStringLiteral("1")};
        QTest::newRow("no department") << Setup([](TForm1 &w) { w.CheckBox1->setChecked(true); }) << QList<int> {9, 79}
                                       << QStringList {QStringLiteral("Отсутствует"), QStringLiteral("1")};
        QTest::newRow("tests summary interleaves") << Setup([](TForm1 &w) {
            w.CheckListBox2->setChecked(1, true);
            w.CheckListBox3->setChecked(0, true);
        }) << QList<int> {20, 35, 41, 34}
                                                   << QStringList {QStringLiteral(", Кеттела, MMPI"),
                                                          QStringLiteral("1"), QStringLiteral("1"),
                                                          QStringLiteral("0")};
        QTest::newRow("whole tests summary order")
            << Setup([](TForm1 &w) {
                   w.CheckListBox4->setChecked(8, true);
                   w.CheckListBox5->setChecked(0, true);
                   w.CheckListBox3->setChecked(6, true);
                   w.Edit17->setText(QStringLiteral("свой тест"));
               })
            << QList<int> {20, 18, 62, 48, 47}
            << QStringList {QStringLiteral(", Векслера, тест Лири, Hand-тест, свой тест"), QStringLiteral("свой тест"),
                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
        QTest::newRow("rubrics summary") << Setup([](TForm1 &w) {
            w.CheckListBox8->setChecked(20, true);
            w.CheckListBox8->setChecked(34, true);
        }) << QList<int> {19, 230, 244}
                                         << QStringList {QStringLiteral(", Память, Речь"), QStringLiteral("1"),
                                                QStringLiteral("1")};
        QTest::newRow("math methods keep their spaces")
            << Setup([](TForm1 &w) {
                   markLines(w, {75});
                   w.CheckListBox6->setChecked(1, true);
               })
            << QList<int> {77, 64, 75}
            << QStringList {QStringLiteral(", Кластерный анализ "), QStringLiteral("1"), QStringLiteral("earlier 75")};
        QTest::newRow("other math method")
            << Setup([](TForm1 &w) { w.Edit16->setText(QStringLiteral("ANOVA")); }) << QList<int> {77, 75}
            << QStringList {QStringLiteral(", ANOVA"), QStringLiteral("ANOVA")};
        QTest::newRow("research methods")
            << Setup([](TForm1 &w) {
                   w.CheckListBox7->setChecked(0, true);
                   w.CheckListBox7->setChecked(4, true);
               })
            << QList<int> {76, 67, 71}
            << QStringList {QStringLiteral(", Беседа / Свободное интервью, Психодиагностическая методика"),
                   QStringLiteral("1"), QStringLiteral("1")};
        // The %1 is filled in by lines() with the title of the first item, read from the list
        // itself.
        QTest::newRow("authors and others")
            << Setup([](TForm1 &w) {
                   w.CheckListBox1->setChecked(0, true);
                   w.Edit22->setText(QStringLiteral("Иные"));
               })
            << QList<int> {78, 87, 82}
            << QStringList {QStringLiteral(", %1, Иные"), QStringLiteral("1"), QStringLiteral("Иные")};
        // The 43 titles together are longer than the limit. The value is a marker that makes
        // lines() compare the length and not the text.
        QTest::newRow("summary stops at 255") << Setup([](TForm1 &w) {
            for (int k = 0; k < 43; ++k)
                w.CheckListBox8->setChecked(k, true);
        }) << QList<int> {19} << QStringList {QStringLiteral("<255>")};
        QTest::newRow("dormitory without meeting")
            << Setup([](TForm1 &w) {
                   markLines(w, {29, 30});
                   w.CheckBox3->setChecked(true);
                   w.CheckBox5->setChecked(true);
                   w.Edit15->setText(QStringLiteral("40 01 123456"));
               })
            << QList<int> {23, 24, 27, 28, 29, 30}
            << QStringList {QStringLiteral("Приедет"), QStringLiteral("Надо общежитие"), QStringLiteral("40 01 123456"),
                   QStringLiteral("НЕ встречаем"), QStringLiteral("earlier 29"), QStringLiteral("earlier 30")};
        QTest::newRow("meeting") << Setup([](TForm1 &w) {
            w.CheckBox3->setChecked(true);
            w.CheckBox4->setChecked(true);
            w.CheckBox2->setChecked(true);
            w.ComboBox4->setEditText(QStringLiteral("Московский"));
        }) << QList<int> {22, 28, 29, 30, 80}
                                 << QStringList {QStringLiteral("Выступит"), QStringLiteral("Встречаем"),
                                        QStringLiteral("(откуда отпраляется поезд/самолет)"),
                                        QStringLiteral("Московский"), QStringLiteral("1")};
        QTest::newRow("sex") << Setup([](TForm1 &w) { w.RadioGroup1->setItemIndex(0); }) << QList<int> {3}
                             << QStringList {QStringLiteral("М")};
        QTest::newRow("co-authors") << Setup([](TForm1 &w) {
            w.Edit6->setText(QStringLiteral("Петров П.П."));
            w.Edit7->setText(QStringLiteral("Сидоров С.С."));
        }) << QList<int> {11, 72, 73}
                                    << QStringList {QStringLiteral("Петров П.П. Сидоров С.С."),
                                           QStringLiteral("Петров П.П."), QStringLiteral("Сидоров С.С.")};
        // With no selection the line is empty and the index -1: Save goes on rather than fail.
        QTest::newRow("no status, no genre")
            << Setup([](TForm1 &w) {
                   w.RadioGroup2->setItemIndex(-1);
                   w.RadioGroup3->setItemIndex(-1);
               })
            << QList<int> {14, 83, 17, 85}
            << QStringList {QString(), QStringLiteral("-1"), QString(), QStringLiteral("-1")};
    }
    void lines()
    {
        QFETCH(Setup, setup);
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, values);
        setup(*w);
        // The helper returns the texts of the message boxes that appeared, so an empty list means
        // Save ran without complaint.
        QCOMPARE(saveToBuffer(*w), QStringList());
        for (int i = 0; i < lines.size(); ++i) {
            QString expected = values.at(i);
            if (expected == QStringLiteral("<255>")) {
                QCOMPARE(w->Me.line(lines.at(i)).size(), 255);
                continue;
            }
            // Only the row with a placeholder goes through arg(), as Qt warns when arg() finds
            // none to replace.
            if (expected.contains(QStringLiteral("%1")))
                expected = expected.arg(w->CheckListBox1->itemText(0));
            QCOMPARE(w->Me.line(lines.at(i)), expected);
        }
    }

    void eachSaveListsWhatIsTickedNow()
    {
        // The summary must be rebuilt on each Save and not added to: two Saves in a row still give
        // ", Память" once, and clearing the tick empties the line.
        w->CheckListBox8->setChecked(20, true);
        saveToBuffer(*w);
        saveToBuffer(*w);
        QCOMPARE(w->Me.line(19), QStringLiteral(", Память"));
        w->CheckListBox8->setChecked(20, false);
        saveToBuffer(*w);
        QCOMPARE(w->Me.line(19), QString());
    }

    void cancelledDialogWritesNoFileButFillsTheBuffer()
    {
        w->Edit1->setText(QStringLiteral("Петров"));
        const QString path = m_dir.filePath(QStringLiteral("Петров.zay"));
        // The buffer is filled before the dialog is answered, so cancelling prevents the file but
        // does not undo the new lines.
        QCOMPARE(saveToBuffer(*w), QStringList());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w->Me.line(0), QStringLiteral("Петров"));
        // The dialog still holds the surname the command set.
        QCOMPARE(w->SaveDialog1()->fileName(), QStringLiteral("Петров"));
    }

    void nameWithoutExtensionGetsZay()
    {
        QCOMPARE(saveTo(*w, m_dir.filePath(QStringLiteral("Иванов"))), QStringList());
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Иванов.zay"))));
        // The suffix is added only to a name without one, so other.txt is written under exactly
        // that name.
        QCOMPARE(saveTo(*w, m_dir.filePath(QStringLiteral("other.txt"))), QStringList());
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("other.txt"))));
    }

    void fileErrorsAreShown()
    {
        const QString noFolder = m_dir.filePath(QStringLiteral("missing/x.zay"));
        QCOMPARE(saveTo(*w, noFolder), QStringList {QStringLiteral("Cannot create file %1.").arg(noFolder)});
        QCOMPARE(w->Me.line(0), QStringLiteral("Иванов"));
    }

    // A short buffer from a Load still gets every field of a whole record.
    void shortBufferGrowsToAWholeRecord()
    {
        const QString empty = m_dir.filePath(QStringLiteral("empty.zay"));
        // A file of no bytes leaves the buffer shorter than the lines Save writes to, so Save has
        // to extend it.
        writeFileBytes(empty, QByteArray());
        QStringList boxes = loadFrom(*w, empty);
        QCOMPARE(boxes.size(), 1); // the empty date line
        const QString out = m_dir.filePath(QStringLiteral("whole.zay"));
        QCOMPARE(saveTo(*w, out), QStringList());
        const QStringList lines = Cp1251::decode(fileBytes(out)).split(QStringLiteral("\r\n"));
        // The 307 lines each end in CR LF, and splitting leaves one more empty piece after the
        // last: 308.
        QCOMPARE(lines.size(), 308);
        QCOMPARE(lines.at(85), QStringLiteral("4"));
        QCOMPARE(lines.at(253), QStringLiteral("50"));
    }

    // Every line of the free text is stored, however many there are.
    void longFreeTextIsStoredWhole()
    {
        QStringList text;
        for (int i = 0; i < 60; ++i)
            text << QStringLiteral("строка %1").arg(i);
        w->Memo1->setPlainText(text.join(u'\n'));
        saveToBuffer(*w);
        // Sixty lines occupy 254 to 313, past the 307 lines of a blank record, so the buffer has
        // to grow to 314.
        QCOMPARE(w->Me.line(253), QStringLiteral("60"));
        QCOMPARE(w->Me.line(254), QStringLiteral("строка 0"));
        QCOMPARE(w->Me.line(254 + 59), QStringLiteral("строка 59"));
        QCOMPARE(w->Me.count(), 254 + 60);
    }

    // A record loaded at the very capacity would grow past it when Save marks the typed city: Save
    // refuses it before its dialog, and the earlier file stays as it was.
    void saveNeverWritesARecordThatLoadRefuses()
    {
        QStringList lines = Cp1251::decode(fileBytes(QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay")))
                                .split(QStringLiteral("\r\n"));
        lines[74] = QString();
        const qsizetype size = lines.join(QStringLiteral("\r\n")).size();
        lines[300] = QString(LineText::Capacity - size, u'x');
        const QString full = m_dir.filePath(QStringLiteral("full.zay"));
        writeFileBytes(full, recordBytes(lines));
        QCOMPARE(fileBytes(full).size(), LineText::Capacity);
        // A record of exactly the capacity still loads: the limit itself is allowed.
        QCOMPARE(loadFrom(*w, full), QStringList());

        const QString earlier = m_dir.filePath(QStringLiteral("earlier.zay"));
        writeFileBytes(earlier, QByteArrayLiteral("earlier"));
        ModalScript script;
        // Only a message box is expected. No file dialog is scripted, and the empty title list
        // below shows that none opened.
        script.closeMessageBox();
        QVERIFY(triggerAction(w.get(), QStringLiteral("N2")));
        QCOMPARE(script.boxTexts, QStringList {QStringLiteral("Text exceeds memo capacity.")});
        QVERIFY(script.dialogTitles.isEmpty());
        QCOMPARE(fileBytes(earlier), QByteArrayLiteral("earlier"));
    }

    // A locale that writes other digits still gets a date of ASCII digits, which the code page
    // holds and Load reads back.
    void dateInALocaleOfOtherDigits()
    {
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // A failed QCOMPARE returns from the function at once; the guard puts the locale back even
        // then, so later cases are not affected.
        auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        // The window made by init() was built under the earlier locale, so it is replaced by one
        // created under the new default.
        w = std::make_unique<TForm1>();
        w->DateTimePicker1->setDate(QDate(1980, 3, 15));
        const QString path = m_dir.filePath(QStringLiteral("arabic.zay"));
        QCOMPARE(saveTo(*w, path), QStringList());
        const QString date = Cp1251::decode(fileBytes(path)).split(QStringLiteral("\r\n")).at(5);
        // Arabic-Indic digits begin at U+0660 and have no place in code page 1251. Every character
        // below 0x80 has.
        for (QChar c : date)
            QVERIFY2(c.unicode() < 0x80, qPrintable(date));
        // A second window starts with its own date, so the one compared below can only have come
        // from the file.
        auto loaded = std::make_unique<TForm1>();
        QCOMPARE(loadFrom(*loaded, path), QStringList());
        QCOMPARE(loaded->DateTimePicker1->date(), QDate(1980, 3, 15));
    }

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << QStringLiteral("Иванов") << QStringLiteral("Иванов");
        // Each slash turns into an underscore while the dots stay, so the result is one file name
        // and no longer a path.
        QTest::newRow("slash") << QStringLiteral("../../etc/passwd") << QStringLiteral(".._.._etc_passwd");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a_b");
        QTest::newRow("reserved") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h");
        QTest::newRow("control") << QStringLiteral("a\tb") << QStringLiteral("a_b");
        // Names made only of dots stand for folders, so the whole name is replaced by a single
        // underscore, not one for each dot.
        QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("_");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("_");
        // An empty surname stays empty and gets no substitute name.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("dotted name") << QStringLiteral("Иванов.А") << QStringLiteral("Иванов.А");
    }
    void proposedFileName()
    {
        QFETCH(QString, surname);
        QFETCH(QString, proposed);
        QCOMPARE(TForm1::proposedFileName(surname), proposed);
    }

    void loadedSurnameCannotSteerTheSave()
    {
        // The dialog must propose the cleaned name, not the field's text: "../evil" becomes
        // ".._evil", which has no separator left and so stays in the folder the dialog shows. The
        // dialog is cancelled, since only the proposal matters.
        w->Edit1->setText(QStringLiteral("../evil"));
        ModalScript script;
        script.cancelFile();
        triggerAction(w.get(), QStringLiteral("N2"));
        QCOMPARE(script.dialogProposedNames, QStringList {QStringLiteral(".._evil")});
    }
};

QTEST_MAIN(TestSaveCommand)
#include "tst_savecommand.moc"
