/*
 * Checks one page of the questionnaire window against the form table, the record's item lists and
 * literal texts, then drives it with keys and clicks. The content tests look at one window that is
 * built once for the whole run. The tests that type, click, move the focus or set values build a
 * QuestionnaireHost of their own, so the shared window keeps the initial state that initialValues
 * expects. Those tests show their window and wait until it is active before sending any input.
 */
#include "form/DatePicker.h"
#include "form/PageChecks.h"
#include "form/RadioGroup.h"
#include "record/Conversions.h"
#include "record/ItemLists.h"
#include "support/QuestionnaireHost.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCollator>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

class TestPersonalPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;
    // Looks in the shared window w; a test with its own window has to call pageOf on that one, as
    // focusOrder does.
    QWidget *page() const { return pageOf(w->TabbedNotebook1, QStringLiteral("О себе")); }

private Q_SLOTS:
    // Qt Test runs this once, not before each test or data row, so a change made to w by one test
    // would be seen by those after it.
    void initTestCase() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanupTestCase() { w.reset(); }

    void controls()
    {
        // Pins the number of rows as well, so a row dropped from the table fails here; adding a
        // control to the table means raising this number.
        QCOMPARE(FormTable::personalPage().size, std::size_t(31));
        checkTableControls(*w, page(), FormTable::personalPage());
    }

    // The lists show the record's item lists: the record keeps a radio group's index, so the
    // two must agree.
    void itemLists_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("RadioGroup1") << QStringLiteral("RadioGroup1") << textsOf(ItemLists::Sex);
        QTest::newRow("RadioGroup2") << QStringLiteral("RadioGroup2") << textsOf(ItemLists::Status);
        QTest::newRow("ComboBox1") << QStringLiteral("ComboBox1") << textsOf(ItemLists::Cities);
        QTest::newRow("ComboBox5") << QStringLiteral("ComboBox5") << textsOf(ItemLists::Citizenship);
        QTest::newRow("ComboBox6") << QStringLiteral("ComboBox6") << textsOf(ItemLists::YearOfStudy);
    }
    void itemLists()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, items);
        // findChild searches nested children by object name, so a control is found even inside a
        // group box.
        QCOMPARE(itemsOf(page()->findChild<QWidget *>(control)), items);
    }
    void everyListIsOneOfTheRecords()
    {
        // A new list control on the page fails here until it is named, in this order; it then
        // needs its row in itemLists_data too.
        QCOMPARE(listControls(page()),
            (QStringList {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox5"), QStringLiteral("ComboBox6"),
                QStringLiteral("RadioGroup1"), QStringLiteral("RadioGroup2")}));
    }

    // The items as the user reads them.
    void itemTexts()
    {
        // Literals, because itemLists compares with the record's own lists and would still pass if
        // a text changed in both places.
        QCOMPARE(itemsOf(w->RadioGroup1), (QStringList {QStringLiteral("Мужской"), QStringLiteral("Женский")}));
        QCOMPARE(itemsOf(w->RadioGroup2),
            (QStringList {QStringLiteral("Студент"), QStringLiteral("Аспирант"), QStringLiteral("Соискатель"),
                QStringLiteral("Другое")}));
        // The cities are checked at sample positions; row 21 is also the one that cityComboBox
        // clicks.
        const QStringList cities = itemsOf(w->ComboBox1);
        QCOMPARE(cities.size(), 27);
        QCOMPARE(cities.first(), QStringLiteral("...Другой"));
        QCOMPARE(cities.at(4), QStringLiteral("Великий Новгород"));
        QCOMPARE(cities.at(21), QStringLiteral("Санкт-Петербург"));
        QCOMPARE(cities.last(), QStringLiteral("Якутск"));
        QCOMPARE(itemsOf(w->ComboBox5),
            (QStringList {QStringLiteral("РФ"), QStringLiteral("Украина"), QStringLiteral("Белоруссия"),
                QStringLiteral("Казахстан"), QStringLiteral("Киргизия"), QStringLiteral("Литва"),
                QStringLiteral("Латвия"), QStringLiteral("Эстония"), QStringLiteral("Польша "),
                QStringLiteral("Финляндия")}));
        QCOMPARE(itemsOf(w->ComboBox6),
            (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("-")}));
    }

    // The city box is sorted in Russian alphabetical order, each item after the one before.
    void citiesInRussianOrder()
    {
        const QStringList cities = itemsOf(w->ComboBox1);
        // Checked first because the loop below compares nothing when the list is empty or has a
        // single item.
        QCOMPARE(cities.size(), 27);
        // The locale is named outright so that the order doesn't depend on the machine's settings.
        // The comparison is strict, so a city listed twice fails as well.
        const QCollator russian {QLocale(QLocale::Russian, QLocale::Russia)};
        for (qsizetype i = 1; i < cities.size(); ++i)
            QVERIFY2(russian.compare(cities.at(i - 1), cities.at(i)) < 0, qPrintable(cities.at(i)));
    }

    // The initial texts are values that Save writes; the captions that no field's accessible name
    // already gives.
    void initialTextsAndCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("Edit1") << QStringLiteral("Edit1") << QStringLiteral("Иванов");
        QTest::newRow("Edit2") << QStringLiteral("Edit2") << QStringLiteral("Иван");
        QTest::newRow("Edit3") << QStringLiteral("Edit3") << QStringLiteral("Иванович");
        // The text equals the list's first item, yet initialValues expects index -1: the text is
        // there without the item being picked.
        QTest::newRow("ComboBox1") << QStringLiteral("ComboBox1") << QStringLiteral("...Другой");
        QTest::newRow("Edit4") << QStringLiteral("Edit4") << QStringLiteral("Какой?");
        QTest::newRow("Edit10") << QStringLiteral("Edit10")
                                << QStringLiteral("Например: Тарвинский государственный университет");
        QTest::newRow("Edit11") << QStringLiteral("Edit11") << QStringLiteral("Например: ТарвГУ");
        QTest::newRow("Edit12") << QStringLiteral("Edit12") << QStringLiteral("Например: факультет психологии");
        QTest::newRow("Edit13") << QStringLiteral("Edit13")
                                << QStringLiteral("Например: специализация \"Общая психология и психология личности\"");
        QTest::newRow("ComboBox5") << QStringLiteral("ComboBox5") << QStringLiteral("РФ");
        // A null QString compares equal to an empty one, so these rows expect no text.
        QTest::newRow("ComboBox6") << QStringLiteral("ComboBox6") << QString();
        QTest::newRow("Edit18") << QStringLiteral("Edit18") << QString();
        QTest::newRow("Label5") << QStringLiteral("Label5") << QStringLiteral("Другой");
        QTest::newRow("Label12") << QStringLiteral("Label12") << QString();
        QTest::newRow("GroupBox9") << QStringLiteral("GroupBox9") << QString();
    }
    void initialTextsAndCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget *c = page()->findChild<QWidget *>(control);
        // Ends the test here if the name isn't found, before textOf is handed a null pointer.
        QVERIFY(c);
        QCOMPARE(textOf(c), text);
    }

    void initialValues()
    {
        QCOMPARE(w->RadioGroup1->itemIndex(), -1);
        QCOMPARE(w->RadioGroup2->itemIndex(), 0);
        // The button is checked besides the index, so the group's number and what the user sees
        // must agree.
        QVERIFY(w->RadioGroup2->button(0)->isChecked());
        QCOMPARE(w->RadioGroup2->button(0)->text(), QStringLiteral("Студент"));
        // No combo box has a picked item, whatever its text.
        for (QComboBox *combo : {w->ComboBox1, w->ComboBox5, w->ComboBox6})
            QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(w->DateTimePicker1->date(), QDate(2001, 1, 1));
        // In the user's short date format.
        QCOMPARE(w->DateTimePicker1->text(), QLocale().toString(QDate(2001, 1, 1), Conversions::dateFormat()));
        QVERIFY(!w->CheckBox1->isChecked());
    }

    // Typed text stays as typed (no completion, no new item); a picked item's text is the text.
    void cityComboBox()
    {
        QuestionnaireHost f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboBox1->setFocus();
        // With the initial text selected, typing replaces it instead of adding to it.
        f.ComboBox1->lineEdit()->selectAll();
        typeText(f.ComboBox1, QStringLiteral("Мос"));
        // Return is the key on which an editable QComboBox may add the typed text as a new item;
        // the count of 27 below shows that it didn't.
        QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("Мос"));
        QCOMPARE(f.ComboBox1->count(), 27);

        f.ComboBox1->showPopup();
        QAbstractItemView *view = f.ComboBox1->view();
        const QModelIndex spb = view->model()->index(21, 0);
        // An item scrolled out of sight has its rectangle outside the viewport, and the click
        // would miss it.
        view->scrollTo(spb);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(spb).center());
        // Retries while events are processed, so the pick may take effect after the click returns.
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("Санкт-Петербург"));
    }

    void focusStartsOnTheTabStrip()
    {
        QuestionnaireHost f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(focusName(), QStringLiteral("TabbedNotebook1:tabs"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Edit1"));
    }

    // Tab pressed through the whole page, from its first field back to the tab strip: every
    // control that takes the focus is met once, in the page's order.
    void focusOrder_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("chain");
        // The parts that both rows share; the rows differ in the radio groups' entries and in the
        // tail.
        const QStringList head {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3")};
        const QStringList middle {QStringLiteral("ComboBox1"), QStringLiteral("Edit4"),
            QStringLiteral("DateTimePicker1"), QStringLiteral("Edit10"), QStringLiteral("Edit11"),
            QStringLiteral("Edit12"), QStringLiteral("Edit13"), QStringLiteral("CheckBox1"),
            QStringLiteral("ComboBox5")};
        // A group with no selection is entered at its first item; Edit18 is reached only while shown.
        QTest::newRow("no sex chosen") << -1 << 0
                                       << head + QStringList {QStringLiteral("RadioGroup1:Мужской")} + middle
                + QStringList {QStringLiteral("RadioGroup2:Студент"), QStringLiteral("ComboBox6"),
                    QStringLiteral("TabbedNotebook1:tabs"), QStringLiteral("Edit1")};
        // Status 3 is "Другое", which brings Edit18 into the chain. This row stops at the tab
        // strip; the other goes one step on, to show that the walk returns to Edit1.
        QTest::newRow("sex chosen, status other") << 1 << 3
                                                  << head + QStringList {QStringLiteral("RadioGroup1:Женский")} + middle
                + QStringList {QStringLiteral("RadioGroup2:Другое"), QStringLiteral("ComboBox6"),
                    QStringLiteral("Edit18"), QStringLiteral("TabbedNotebook1:tabs")};
    }

    void focusOrder()
    {
        QFETCH(int, sex);
        QFETCH(int, status);
        QFETCH(QStringList, chain);
        QuestionnaireHost f;
        // Set before the window is shown, so that the walk starts with the groups and Edit18
        // already in their final state.
        f.RadioGroup1->setItemIndex(sex);
        f.RadioGroup2->setItemIndex(status);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The starting field is the chain's first entry, so a chain of 17 names takes 16 steps.
        const QStringList walked = tabChain(f.Edit1, int(chain.size()) - 1);
        QCOMPARE(walked, chain);
        // Takes the page of f, not page(), whose window has other radio values.
        checkChainCoversThePage(walked, pageOf(f.TabbedNotebook1, QStringLiteral("О себе")));
        // Passing through a group must not select anything: an index of -1 is still -1 after the
        // walk.
        QCOMPARE(f.RadioGroup1->itemIndex(), sex);
    }
};

QTEST_MAIN(TestPersonalPage)
#include "tst_personalpage.moc"
