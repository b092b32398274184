#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/PageChecks.h"
#include "form/RadioGroup.h"
#include "record/LineText.h"
#include "record/RecordCodec.h"
#include "record/RecordLayout.h"
#include "support/QuestionnaireHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using PageChecks::focusName;
using PageChecks::typeText;

namespace {

// Keys as a person presses them, on whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void type(const QString &text)
{
    typeText(QApplication::focusWidget(), text);
}

// A mouse click on a notebook's tab.
void clickTab(QTabWidget *notebook, int index)
{
    QTabBar *bar = notebook->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

// The form worked as a person works it: keys and mouse clicks on the real widgets, nothing set
// by the program.
class TestUserInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

    void showWindow()
    {
        w = std::make_unique<QuestionnaireHost>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void cleanup()
    {
        w.reset();
        QLocale::setDefault(QLocale::system());
    }

    // A date typed with the locale's separators, as everyone writes it, stays in the picker and
    // gives that date; the next field keeps its text. The year has four digits in every locale.
    void dateTypedWithSeparators_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("ru_RU") << russian << QStringLiteral("15.03.1980") << QStringLiteral("15.03.1980");
        QTest::newRow("ru_RU, one-digit day") << russian << QStringLiteral("5.3.1980") << QStringLiteral("05.03.1980");
        QTest::newRow("en_US") << english << QStringLiteral("3/15/1980") << QStringLiteral("3/15/1980");
        QTest::newRow("en_US, 1970 not 2070") << english << QStringLiteral("3/15/1970") << QStringLiteral("3/15/1970");
        QTest::newRow("C, month by number")
            << QLocale::c() << QStringLiteral("5.3.1980") << QStringLiteral("5.03.1980");
    }
    void dateTypedWithSeparators()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLocale::setDefault(locale);
        showWindow();
        const QString university = w->Edit10->text();
        w->Edit4->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
        QVERIFY(w->DateTimePicker1->displayFormat().contains(QLatin1String("yyyy")));
        type(typed);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
        QCOMPARE(w->DateTimePicker1->date().year(), typed.right(4).toInt());
        QCOMPARE(w->DateTimePicker1->date().month(), 3);
        QCOMPARE(w->DateTimePicker1->text(), shown);
        QCOMPARE(w->answers().birthDate, w->DateTimePicker1->date());
        // Tab leaves the date as it leaves any field.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Edit10"));
        QCOMPARE(w->Edit10->text(), university);
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("DateTimePicker1"));
    }

    // The whole personal page filled in from the keyboard alone, from the tab strip on.
    void keyboardOnlyPersonalPage()
    {
        showWindow();
        QCOMPARE(focusName(), QStringLiteral("TabbedNotebook1:tabs"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Петрова"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Анна"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Сергеевна"));
        // Sex: nothing selected, yet Tab reaches the group; Space picks the first, an arrow the next.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("RadioGroup1:Мужской"));
        QCOMPARE(w->RadioGroup1->itemIndex(), -1);
        press(Qt::Key_Space);
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        press(Qt::Key_Down);
        QCOMPARE(w->RadioGroup1->itemIndex(), 1);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("ComboBox1"));
        type(QStringLiteral("Самара"));
        press(Qt::Key_Tab);
        type(QStringLiteral("-"));
        press(Qt::Key_Tab);
        type(QStringLiteral("07.11.1985"));
        press(Qt::Key_Tab);
        type(QStringLiteral("Самарский университет"));
        press(Qt::Key_Tab);
        type(QStringLiteral("СамУ"));
        press(Qt::Key_Tab);
        type(QStringLiteral("психологический"));
        press(Qt::Key_Tab);
        type(QStringLiteral("общей психологии"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CheckBox1"));
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        type(QStringLiteral("Казахстан"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("RadioGroup2:Студент"));
        press(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioGroup2:Аспирант"));
        press(Qt::Key_Tab);
        type(QStringLiteral("2"));

        const Answers a = w->answers();
        QCOMPARE(a.surname, QStringLiteral("Петрова"));
        QCOMPARE(a.firstName, QStringLiteral("Анна"));
        QCOMPARE(a.patronymic, QStringLiteral("Сергеевна"));
        QCOMPARE(a.sex, 1);
        QCOMPARE(a.cityChoice, QStringLiteral("Самара"));
        QCOMPARE(a.otherCity, QStringLiteral("-"));
        QCOMPARE(a.birthDate, QDate(1985, 11, 7));
        QCOMPARE(a.university, QStringLiteral("Самарский университет"));
        QCOMPARE(a.universityAbbreviation, QStringLiteral("СамУ"));
        QCOMPARE(a.faculty, QStringLiteral("психологический"));
        QCOMPARE(a.department, QStringLiteral("общей психологии"));
        QVERIFY(a.noDepartment);
        QCOMPARE(a.citizenship, QStringLiteral("Казахстан"));
        QCOMPARE(a.status, 1);
        QCOMPARE(a.yearOfStudy, QStringLiteral("2"));
    }

    // Clicks in both columns of the rubric list tick what they aim at, and the list stays where
    // it is: a click in the second column scrolls nothing sideways.
    void clicksInBothColumnsOfTheRubricList()
    {
        showWindow();
        clickTab(w->TabbedNotebook1, 1);
        clickTab(w->TabbedNotebook2, 1);
        CheckListBox *list = w->CheckListBox8;
        QTRY_VERIFY(list->isVisible());
        const QRect first = list->visualItemRect(list->item(0));
        auto clickStrip = [list](int i) {
            const QPoint at = list->tickStrip(list->visualItemRect(list->item(i))).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        // Item 40 stands in the second column, item 3 in the first.
        QVERIFY(list->visualItemRect(list->item(40)).left() > first.left());
        clickStrip(40);
        QVERIFY(list->checked(40));
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        QCOMPARE(list->visualItemRect(list->item(0)), first);
        clickStrip(3);
        QVERIFY(list->checked(3));
        // Arrow keys in the second column leave the list in place too.
        press(Qt::Key_Right);
        press(Qt::Key_Down);
        QCOMPARE(list->visualItemRect(list->item(0)), first);
        clickStrip(40);
        QVERIFY(!list->checked(40));
        QList<int> ticked;
        for (int i = 0; i < list->count(); ++i) {
            if (list->checked(i))
                ticked << i;
        }
        QCOMPARE(ticked, QList<int> {3});
    }

    // A long value shows its start, whether it is the initial text or one that Load put there:
    // a person reads a field from its beginning.
    void longValuesShowTheirStart()
    {
        showWindow();
        QCOMPARE(w->Edit13->cursorPosition(), 0);
        const QString university = QStringLiteral("Федеральное государственное бюджетное образовательное учреждение "
                                                  "высшего образования «Тарвинский государственный университет»");
        w->Edit10->setFocus(Qt::TabFocusReason);
        type(university);
        // The answers through a record, as Save writes them and Load reads them back.
        LineText record = LineText::emptyLines(RecordLayout::TemplateLineCount);
        RecordCodec::write(w->answers(), record);
        showWindow();
        w->apply(RecordCodec::read(record));
        QCOMPARE(w->Edit10->text(), university);
        QCOMPARE(w->Edit10->cursorPosition(), 0);
        QVERIFY(w->Edit10->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10);
        QCOMPARE(w->ComboBox1->lineEdit()->cursorPosition(), 0);
    }

    // The cited authors run over more columns than the list shows: keys bring a far item into
    // view, and clicks still leave the list where it is.
    void theAuthorsListScrollsOnlyByKeys()
    {
        showWindow();
        clickTab(w->TabbedNotebook1, 1);
        clickTab(w->TabbedNotebook2, 4);
        CheckListBox *list = w->CheckListBox1;
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->tickStrip(list->visualItemRect(list->item(70))).center());
        QVERIFY(list->checked(70));
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        press(Qt::Key_End);
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(116))));
    }
};

QTEST_MAIN(TestUserInput)
#include "tst_userinput.moc"
