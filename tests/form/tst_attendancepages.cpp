/*
 * Checks two pages of the outer notebook, the one for attendance and the one for additional data,
 * against both the program's own tables and texts written out here. Controls are compared with the
 * form tables and combo box items with the record's item lists, then the texts, starting values
 * and Tab order with literals. Most data tests take a control or tab name from a row, find the
 * widget under the notebook and hand it to a PageChecks helper that reads it. Tests that only read
 * share one host, while those that type, tick or move the focus build their own.
 */
#include "form/MemoBox.h"
#include "form/PageChecks.h"
#include "record/ItemLists.h"
#include "support/QuestionnaireHost.h"

#include <QCheckBox>
#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

// The tests using w must leave it as built: initialValues expects unticked boxes and untouched
// texts, whichever tests ran before it.
class TestAttendancePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;
    // Looked up by the tab's caption on each call, so it needs w, which exists only between
    // initTestCase and cleanupTestCase.
    QWidget *attendance() const { return pageOf(w->TabbedNotebook1, QStringLiteral("Выступление/приезд")); }

private Q_SLOTS:
    void initTestCase() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanupTestCase() { w.reset(); }

    void controls_data()
    {
        // Qt Test pairs this slot with controls() by name and runs that once for each row; QFETCH
        // there needs the same column names and types.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("count");
        // The counts are stated apart from the tables, so a row dropped from a table fails the
        // size check instead of just leaving one control uncompared.
        QTest::newRow("attendance") << QStringLiteral("Выступление/приезд") << 15;
        QTest::newRow("additional") << QStringLiteral("Дополнительно") << 9;
    }
    void controls()
    {
        QFETCH(QString, tab);
        QFETCH(int, count);
        // Any tab other than the additional one gets the attendance table, so a row for a third
        // page needs its own case here.
        const FormTable::Table table
            = tab == QStringLiteral("Дополнительно") ? FormTable::additionalPage() : FormTable::attendancePage();
        QCOMPARE(table.size, std::size_t(count));
        checkTableControls(*w, pageOf(w->TabbedNotebook1, tab), table);
    }

    // The lists show the record's item lists.
    void itemLists_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ComboBox2") << QStringLiteral("ComboBox2") << textsOf(ItemLists::ArrivalDates);
        QTest::newRow("ComboBox3") << QStringLiteral("ComboBox3") << textsOf(ItemLists::DepartureDates);
        QTest::newRow("ComboBox4") << QStringLiteral("ComboBox4") << textsOf(ItemLists::Stations);
    }
    void itemLists()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, items);
        QCOMPARE(itemsOf(attendance()->findChild<QWidget *>(control)), items);
    }
    void everyListIsOneOfTheRecords()
    {
        // The names are those of the rows in itemLists_data, so a list control added to the page
        // fails here until it is listed in both places. The parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(listControls(attendance()),
            (QStringList {QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"), QStringLiteral("ComboBox4")}));
        QCOMPARE(listControls(pageOf(w->TabbedNotebook1, QStringLiteral("Дополнительно"))), QStringList {});
    }

    // The items as the user reads them; the stations in Russian alphabetical order.
    void itemTexts()
    {
        // itemLists compares with the record's own lists, so a wording changed there could still
        // pass it; these literals catch that.
        QCOMPARE(itemsOf(w->ComboBox2),
            (QStringList {QStringLiteral("Раньше 16 апреля"), QStringLiteral("16 апреля"), QStringLiteral("17 апреля"),
                QStringLiteral("18 апреля"), QStringLiteral("19 апреля")}));
        QCOMPARE(itemsOf(w->ComboBox3),
            (QStringList {QStringLiteral("18 апреля"), QStringLiteral("19 апреля"), QStringLiteral("20 апреля"),
                QStringLiteral("21 апреля"), QStringLiteral("22 апреля"), QStringLiteral("Позднее 21 апреля")}));
        const QStringList stations = itemsOf(w->ComboBox4);
        QCOMPARE(stations,
            (QStringList {QStringLiteral("Аэропорт"), QStringLiteral("Балтийский"), QStringLiteral("Варшавский"),
                QStringLiteral("Витебский"), QStringLiteral("Московский"), QStringLiteral("Не знаю"),
                QStringLiteral("Финляндский")}));
        // The locale is given outright so that the order does not depend on the machine's
        // settings. Comparing neighbours is enough for the whole list, six comparisons for seven
        // stations, and the strict "less than" also rejects a station listed twice.
        const QCollator russian {QLocale(QLocale::Russian, QLocale::Russia)};
        for (qsizetype i = 1; i < stations.size(); ++i)
            QVERIFY2(russian.compare(stations.at(i - 1), stations.at(i)) < 0, qPrintable(stations.at(i)));
    }

    // The initial texts are values that Save writes; the captions that no field's accessible name
    // already gives.
    void initialTextsAndCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // This prompt is not one of the five items: initialValues expects index -1 for the same
        // combo box, so the text stands in its edit field alone.
        QTest::newRow("ComboBox2") << QStringLiteral("ComboBox2") << QStringLiteral("Выберите дату");
        QTest::newRow("ComboBox3") << QStringLiteral("ComboBox3") << QStringLiteral("Выберите дату");
        QTest::newRow("ComboBox4") << QStringLiteral("ComboBox4") << QStringLiteral("Выберите вокзал");
        QTest::newRow("Edit14") << QStringLiteral("Edit14") << QStringLiteral("(откуда отпраляется поезд/самолет)");
        QTest::newRow("Edit15") << QStringLiteral("Edit15") << QStringLiteral("Серия и номер паспорта");
        QTest::newRow("Edit23") << QStringLiteral("Edit23") << QStringLiteral("Кем и когда выдан");
        // An empty QString equals any empty text, so the row says that the field starts blank.
        QTest::newRow("Edit19") << QStringLiteral("Edit19") << QString();
        QTest::newRow("Edit20") << QStringLiteral("Edit20") << QStringLiteral("В смысле, если это не ваш адрес");
        QTest::newRow("Edit21") << QStringLiteral("Edit21") << QString();
        QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << QStringLiteral("Для иногородних");
        // "е" here is Cyrillic, "mail" Latin.
        QTest::newRow("Label27") << QStringLiteral("Label27") << QStringLiteral("Чей это \u0435-mail");
        // With its final space.
        QTest::newRow("Label28") << QStringLiteral("Label28") << QStringLiteral("e-mail для публикации ");
        // Edit21's accessible name is this text joined straight onto Label28's, so the final space
        // there is what separates the words.
        QTest::newRow("Label29") << QStringLiteral("Label29") << QStringLiteral("в сборнике тезисов");
    }
    void initialTextsAndCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The search starts at the notebook, not at one page, because the rows name controls of
        // both pages.
        QWidget *c = w->TabbedNotebook1->findChild<QWidget *>(control);
        QVERIFY(c);
        QCOMPARE(textOf(c), text);
    }

    void initialValues()
    {
        for (QCheckBox *box : {w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5})
            QVERIFY(!box->isChecked());
        for (QComboBox *combo : {w->ComboBox2, w->ComboBox3, w->ComboBox4})
            QCOMPARE(combo->currentIndex(), -1);
        // The memo starts as 50 line breaks and nothing else; count() gives 50 for it, not the 51
        // pieces that splitting at the breaks would give.
        QCOMPARE(w->Memo1->toPlainText(), QString(50, u'\n'));
        QCOMPARE(w->Memo1->count(), 50);
    }

    // A date that is not among the items stays exactly as typed.
    void typedDateStays()
    {
        QuestionnaireHost f;
        f.TabbedNotebook1->setCurrentIndex(2);
        f.CheckBox3->setChecked(true);
        f.show();
        // A widget gets the keyboard focus only in an active window, so typing has to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboBox2->setFocus();
        // Without the selection the typed text would join the initial prompt instead of replacing
        // it.
        f.ComboBox2->lineEdit()->selectAll();
        // Four of the five items begin with "1", so completion in the field would turn it into a
        // date such as "16 апреля".
        typeText(f.ComboBox2, QStringLiteral("1"));
        QTest::keyClick(f.ComboBox2, Qt::Key_Return);
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("1"));
        // An editable QComboBox by default adds the typed text to its items on Return; the count
        // staying at 5 shows that this one does not.
        QCOMPARE(f.ComboBox2->count(), 5);
    }

    // Tab pressed through the whole page, from its first control back to the tab strip: every
    // control shown that takes the focus is met once, in the page's order.
    void focusOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("arriving");
        QTest::addColumn<bool>("dependentsTicked");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("not arriving") << 2 << false << false
                                      << QStringList {QStringLiteral("CheckBox3"), QStringLiteral("CheckBox2"),
                                             QStringLiteral("TabbedNotebook1:tabs")};
        QTest::newRow("arriving") << 2 << true << false
                                  << QStringList {QStringLiteral("CheckBox3"), QStringLiteral("ComboBox2"),
                                         QStringLiteral("ComboBox3"), QStringLiteral("CheckBox4"),
                                         QStringLiteral("CheckBox5"), QStringLiteral("CheckBox2"),
                                         QStringLiteral("TabbedNotebook1:tabs")};
        // Ticking both dependent boxes adds four stops to the previous row's chain: ComboBox4,
        // Edit14, Edit15 and Edit23. ComboBox4 comes before CheckBox4, not after it.
        QTest::newRow("all shown") << 2 << true << true
                                   << QStringList {QStringLiteral("CheckBox3"), QStringLiteral("ComboBox2"),
                                          QStringLiteral("ComboBox3"), QStringLiteral("ComboBox4"),
                                          QStringLiteral("CheckBox4"), QStringLiteral("Edit14"),
                                          QStringLiteral("CheckBox5"), QStringLiteral("Edit15"),
                                          QStringLiteral("Edit23"), QStringLiteral("CheckBox2"),
                                          QStringLiteral("TabbedNotebook1:tabs")};
        // Tab in Memo1 moves on instead of typing a tab.
        QTest::newRow("additional") << 3 << false << false
                                    << QStringList {QStringLiteral("Edit19"), QStringLiteral("Edit20"),
                                           QStringLiteral("Edit21"), QStringLiteral("Memo1"),
                                           QStringLiteral("TabbedNotebook1:tabs")};
    }

    void focusOrder()
    {
        QFETCH(int, page);
        QFETCH(bool, arriving);
        QFETCH(bool, dependentsTicked);
        QFETCH(QStringList, chain);
        QuestionnaireHost f;
        f.TabbedNotebook1->setCurrentIndex(page);
        // The boxes are set before the window is shown and the walk begins, since they decide
        // which controls Tab can reach.
        f.CheckBox3->setChecked(arriving);
        f.CheckBox4->setChecked(dependentsTicked);
        f.CheckBox5->setChecked(dependentsTicked);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QWidget *start = f.findChild<QWidget *>(chain.first());
        // The chain includes its starting control, so it takes one step fewer than its length: two
        // for the three entries of "not arriving". A control skipped or met in addition shifts the
        // later entries and fails the comparison.
        const QStringList walked = tabChain(start, int(chain.size()) - 1);
        QCOMPARE(walked, chain);
        checkChainCoversThePage(walked, f.TabbedNotebook1->widget(page));
        // In the "additional" row the walk leaves Memo1 by Tab; a tab typed into it would show
        // here as a change to its initial line breaks.
        QCOMPARE(f.Memo1->toPlainText(), QString(50, u'\n'));
    }
};

// The macro's main creates the QApplication that widgets need before any test runs.
QTEST_MAIN(TestAttendancePages)
#include "tst_attendancepages.moc"
