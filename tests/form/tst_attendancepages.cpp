/*
 * Checks two pages of TabbedNotebook1, at index 2 and index 3: the controls on them, their item
 * lists and starting values, typing into a date box, and the Tab order. The layout, item and
 * starting-value checks read one form built when the run begins, so they rely on nothing having
 * changed it. The tests that tick, type or move the focus build and show a TForm1 of their own,
 * because key presses need an active window. The expected controls and focus chains are data rows,
 * and Qt Test calls the matching function once for each row.
 */
#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "form/PageChecks.h"

#include <QCollator>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

// Qt Test runs the slots in the order they are declared, so initialValues reads the shared form
// after the layout checks have used it. A new test that changes a control needs its own form, as
// typedDateStays has, or the tests after it would see the change.
class TestAttendancePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> w;
    // Pages count from zero, and the shared form must exist, so this works only between
    // initTestCase and cleanupTestCase.
    QWidget *page(int i) const { return w->TabbedNotebook1->widget(i); }

private Q_SLOTS:
    void initTestCase() { w = std::make_unique<TForm1>(); }
    void cleanupTestCase() { w.reset(); }

    // The rectangles of controls inside GroupBox1 are measured from the box, not from the page:
    // CheckBox3 at y 24 would otherwise lie above the box, whose top is at 72. The widest reach,
    // Edit14 at 379 + 198 = 577, still fits the box's width of 585.
    void attendancePage_data()
    {
        addControlColumns();
        control("GroupBox1", "QGroupBox", "", {16, 72, 585, 241}, QStringLiteral("Для иногородних"));
        control(
            "Label17", "QLabel", "GroupBox1", {32, 72, 161, 13}, QStringLiteral("Ориентировочная дата приезда"), true);
        control(
            "Label18", "QLabel", "GroupBox1", {32, 112, 161, 13}, QStringLiteral("Ориентировочная дата отъезда"), true);
        control("Label19", "QLabel", "GroupBox1", {48, 205, 37, 13}, QStringLiteral("Вокзал"), true);
        control("Label20", "QLabel", "GroupBox1", {274, 204, 98, 13}, QStringLiteral("Город отправления"), true);
        control(
            "CheckBox3", "LeftCaptionCheckBox", "GroupBox1", {32, 24, 137, 25}, QStringLiteral("Собираюсь приехать"));
        control("ComboBox2", "QComboBox", "GroupBox1", {208, 70, 118, 21}, QStringLiteral("Выберите дату"), true);
        control("ComboBox3", "QComboBox", "GroupBox1", {208, 112, 120, 21}, QStringLiteral("Выберите дату"), true);
        control("ComboBox4", "QComboBox", "GroupBox1", {128, 202, 136, 21}, QStringLiteral("Выберите вокзал"), true);
        control("CheckBox4", "LeftCaptionCheckBox", "GroupBox1", {160, 160, 297, 25},
            QStringLiteral("Хочу, чтобы меня встретили на вокзале (в аэропорту)"), true);
        control("Edit14", "QLineEdit", "GroupBox1", {379, 201, 198, 21},
            QStringLiteral("(откуда отпраляется поезд/самолет)"), true);
        control("CheckBox5", "LeftCaptionCheckBox", "GroupBox1", {224, 28, 233, 17},
            QStringLiteral("Нуждаюсь в предоставлении общежития"), true);
        control("Edit15", "QLineEdit", "GroupBox1", {368, 70, 204, 21}, QStringLiteral("Серия и номер паспорта"), true);
        control("Edit23", "QLineEdit", "GroupBox1", {368, 112, 201, 21}, QStringLiteral("Кем и когда выдан"), true);
        // This one stands outside the group box, ending at y 35 + 17 = 52, above the box's top at
        // 72, and it is a plain QCheckBox where the three inside are LeftCaptionCheckBox.
        control("CheckBox2", "QCheckBox", "", {151, 35, 294, 17},
            QStringLiteral("Я собираюсь выступить с докладом на конференции"));
    }
    void attendancePage() { checkControl(page(2)); }

    void additionalPage_data()
    {
        addControlColumns();
        control("Label26", "QLabel", "", {16, 32, 91, 13}, QStringLiteral("Контактный e-mail"));
        // "е" here is Cyrillic, "mail" Latin.
        control("Label27", "QLabel", "", {18, 74, 70, 13}, QStringLiteral("Чей это \u0435-mail"));
        // The caption of one field is split over two labels, and this half ends in a space that
        // belongs to the expected text.
        control("Label28", "QLabel", "", {12, 128, 113, 13}, QStringLiteral("e-mail для публикации "));
        control("Label29", "QLabel", "", {12, 139, 101, 13}, QStringLiteral("в сборнике тезисов"));
        // The height of 26 is two lines of 13, the height of the other labels here, so the caption
        // has to wrap; pagesHoldOnlyTheirControls checks that word wrap is on.
        control("Label16", "QLabel", "", {360, 25, 206, 26},
            QStringLiteral("Что вы хотели бы рассказать о себе на нашем сайте? (Интересы и т.п.)"));
        control("Edit19", "QLineEdit", "", {130, 26, 216, 21}, QString());
        control("Edit20", "QLineEdit", "", {129, 69, 217, 21}, QStringLiteral("В смысле, если это не ваш адрес"));
        control("Edit21", "QLineEdit", "", {131, 128, 217, 21}, QString());
        control("Memo1", "MemoBox", "", {360, 56, 217, 273}, QString());
    }
    void additionalPage() { checkControl(page(3)); }

    void pagesHoldOnlyTheirControls()
    {
        // The totals equal the number of rows in attendancePage_data and additionalPage_data. The
        // rows alone would not notice an extra control, so a control added to a page needs both a
        // new row and a higher total.
        QCOMPARE(namedControls(page(2)).size(), 15);
        QCOMPARE(namedControls(page(3)).size(), 9);
        // The lookup goes by name and class below the page, so equality shows that the form's
        // Memo1 pointer is the very object placed there.
        QCOMPARE(page(3)->findChild<MemoBox *>(QStringLiteral("Memo1")), w->Memo1);
        QVERIFY(w->Label16->wordWrap());
    }

    void itemLists()
    {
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
        // The locale is named outright so that the order does not depend on the machine's
        // settings. A QCollator can be called as a less-than comparison, which is what is_sorted
        // needs.
        QCollator russian {QLocale(QLocale::Russian)};
        QVERIFY(std::is_sorted(stations.begin(), stations.end(), russian));
    }

    void initialValues()
    {
        for (QCheckBox *box : {w->CheckBox2, w->CheckBox3, w->CheckBox4, w->CheckBox5})
            QVERIFY(!box->isChecked());
        // Index -1 means that no item is chosen, so the prompts expected in attendancePage_data,
        // such as the one in ComboBox2, are free text in the edit field and not entries of the
        // list.
        for (QComboBox *combo : {w->ComboBox2, w->ComboBox3, w->ComboBox4})
            QCOMPARE(combo->currentIndex(), -1);
        // Fifty line breaks count as fifty lines: the empty piece after the last break is not
        // counted as a fifty-first.
        QCOMPARE(w->Memo1->toPlainText(), QString(50, u'\n'));
        QCOMPARE(w->Memo1->count(), 50);
    }

    // A date that is not among the items stays exactly as typed.
    void typedDateStays()
    {
        TForm1 f;
        f.TabbedNotebook1->setCurrentIndex(2);
        // The date box joins the Tab order only once CheckBox3 is ticked, as the focusOrder rows
        // show, so the tick comes before the box is given the focus.
        f.CheckBox3->setChecked(true);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboBox2->setFocus();
        // With the prompt selected, the typed character replaces it instead of being added to it.
        f.ComboBox2->lineEdit()->selectAll();
        // "1" also begins "16 апреля" and three more items, so completion would show up here as a
        // longer text.
        typeText(f.ComboBox2, QStringLiteral("1"));
        QTest::keyClick(f.ComboBox2, Qt::Key_Return);
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("1"));
        // Return in an editable combo box can add the typed text as a new item; a count still at 5
        // shows that it did not.
        QCOMPARE(f.ComboBox2->count(), 5);
    }

    // Each chain starts with the control that gets the focus first and lists every stop after it.
    // Ticking CheckBox3 brings in the two date boxes, CheckBox4 and CheckBox5; ticking those two
    // as well adds ComboBox4, Edit14, Edit15 and Edit23, so the chain grows from 6 names to 10.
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
                                         QStringLiteral("CheckBox5"), QStringLiteral("CheckBox2")};
        QTest::newRow("all shown") << 2 << true << true
                                   << QStringList {QStringLiteral("CheckBox3"), QStringLiteral("ComboBox2"),
                                          QStringLiteral("ComboBox3"), QStringLiteral("ComboBox4"),
                                          QStringLiteral("CheckBox4"), QStringLiteral("Edit14"),
                                          QStringLiteral("CheckBox5"), QStringLiteral("Edit15"),
                                          QStringLiteral("Edit23"), QStringLiteral("CheckBox2")};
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
        TForm1 f;
        f.TabbedNotebook1->setCurrentIndex(page);
        f.CheckBox3->setChecked(arriving);
        f.CheckBox4->setChecked(dependentsTicked);
        f.CheckBox5->setChecked(dependentsTicked);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The first name must be a real object name, since it is looked up in the form;
        // "TabbedNotebook1:tabs" can only stand later in a chain.
        QWidget *start = f.findChild<QWidget *>(chain.first());
        // The start is itself the first entry, so a chain of three names takes two steps.
        QCOMPARE(tabChain(start, int(chain.size()) - 1), chain);
        // A Tab typed into the memo would leave its mark in this text, even if the focus had moved
        // on.
        QCOMPARE(f.Memo1->toPlainText(), QString(50, u'\n'));
    }
};

QTEST_MAIN(TestAttendancePages)
#include "tst_attendancepages.moc"
