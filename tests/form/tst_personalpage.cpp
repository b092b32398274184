#include "app/Unit1.h"
#include "form/DatePicker.h"
#include "form/PageChecks.h"
#include "form/RadioGroup.h"
#include "record/Conversions.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PageChecks;

class TestPersonalPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> w;
    QWidget *page() const { return w->TabbedNotebook1->widget(0); }

private Q_SLOTS:
    void initTestCase() { w = std::make_unique<TForm1>(); }
    void cleanupTestCase() { w.reset(); }

    void controls_data()
    {
        addControlColumns();
        control("Label1", "QLabel", "", {7, 17, 49, 13}, QStringLiteral("Фамилия"));
        control("Label2", "QLabel", "", {9, 42, 22, 13}, QStringLiteral("Имя"));
        control("Label3", "QLabel", "", {8, 67, 47, 13}, QStringLiteral("Отчество"));
        control("Label4", "QLabel", "", {8, 106, 30, 13}, QStringLiteral("Город"));
        control("Label5", "QLabel", "", {8, 140, 37, 13}, QStringLiteral("Другой"));
        control("Label6", "QLabel", "", {238, 107, 79, 13}, QStringLiteral("Дата рождения"));
        control("Label11", "QLabel", "", {8, 179, 141, 13}, QStringLiteral("Полное наименование вуза"));
        control("Label12", "QLabel", "", {8, 208, 3, 13}, QString());
        control("Label13", "QLabel", "", {9, 210, 97, 13}, QStringLiteral("Аббревиатура вуза"));
        control("Label14", "QLabel", "", {8, 240, 138, 13}, QStringLiteral("Наименование факультета"));
        control("Label15", "QLabel", "", {8, 272, 147, 13}, QStringLiteral("Кафедра или специализация"));
        control("Label22", "QLabel", "", {240, 138, 67, 13}, QStringLiteral("Гражданство"));
        control("Label25", "QLabel", "", {472, 119, 58, 13}, QStringLiteral("Кто же вы?"), true);
        control("Edit1", "QLineEdit", "", {72, 13, 145, 21}, QStringLiteral("Иванов"));
        control("Edit2", "QLineEdit", "", {72, 40, 145, 21}, QStringLiteral("Иван"));
        control("Edit3", "QLineEdit", "", {72, 64, 145, 21}, QStringLiteral("Иванович"));
        control("RadioGroup1", "RadioGroup", "", {248, 10, 137, 73}, QStringLiteral("Пол"));
        control("ComboBox1", "QComboBox", "", {72, 104, 145, 21}, QStringLiteral("...Другой"));
        control("Edit4", "QLineEdit", "", {72, 136, 145, 21}, QStringLiteral("Какой?"));
        control("DateTimePicker1", "DatePicker", "", {327, 104, 113, 18},
            QLocale().toString(QDate(2001, 1, 1), Conversions::dateFormat()));
        control("Edit10", "QLineEdit", "", {168, 176, 417, 21},
            QStringLiteral("Например: Тарвинский государственный университет"));
        control("Edit11", "QLineEdit", "", {168, 208, 169, 21}, QStringLiteral("Например: ТарвГУ"));
        control("Edit12", "QLineEdit", "", {168, 240, 217, 21}, QStringLiteral("Например: факультет психологии"));
        control("Edit13", "QLineEdit", "", {168, 269, 415, 21},
            QStringLiteral("Например: специализация \"Общая психология и психология личности\""));
        control("CheckBox1", "LeftCaptionCheckBox", "", {8, 296, 193, 17},
            QStringLiteral("(Нет кафедры или специализации)"));
        control("ComboBox5", "QComboBox", "", {328, 136, 113, 21}, QStringLiteral("РФ"));
        control("RadioGroup2", "RadioGroup", "", {384, 10, 105, 73}, QStringLiteral("Статус"));
        control("GroupBox9", "QGroupBox", "", {488, 10, 121, 73}, QString());
        control("Label24", "QLabel", "GroupBox9", {11, 11, 95, 13}, QStringLiteral("Курс/год обучения"));
        control("ComboBox6", "QComboBox", "GroupBox9", {16, 40, 89, 21}, QString());
        control("Edit18", "QLineEdit", "", {470, 137, 130, 21}, QString(), true);
    }

    void controls() { checkControl(page()); }

    void pageHoldsOnlyItsControls()
    {
        QStringList expected {
            QStringLiteral("Label1"),
            QStringLiteral("Label2"),
            QStringLiteral("Label3"),
            QStringLiteral("Label4"),
            QStringLiteral("Label5"),
            QStringLiteral("Label6"),
            QStringLiteral("Label11"),
            QStringLiteral("Label12"),
            QStringLiteral("Label13"),
            QStringLiteral("Label14"),
            QStringLiteral("Label15"),
            QStringLiteral("Label22"),
            QStringLiteral("Label25"),
            QStringLiteral("Edit1"),
            QStringLiteral("Edit2"),
            QStringLiteral("Edit3"),
            QStringLiteral("RadioGroup1"),
            QStringLiteral("ComboBox1"),
            QStringLiteral("Edit4"),
            QStringLiteral("DateTimePicker1"),
            QStringLiteral("Edit10"),
            QStringLiteral("Edit11"),
            QStringLiteral("Edit12"),
            QStringLiteral("Edit13"),
            QStringLiteral("CheckBox1"),
            QStringLiteral("ComboBox5"),
            QStringLiteral("RadioGroup2"),
            QStringLiteral("GroupBox9"),
            QStringLiteral("Label24"),
            QStringLiteral("ComboBox6"),
            QStringLiteral("Edit18"),
        };
        expected.sort();
        QCOMPARE(namedControls(page()), expected);
        // The window's fields are the page's controls.
        QCOMPARE(page()->findChild<QLineEdit *>(QStringLiteral("Edit1")), w->Edit1);
        QCOMPARE(page()->findChild<RadioGroup *>(QStringLiteral("RadioGroup2")), w->RadioGroup2);
        QCOMPARE(page()->findChild<QComboBox *>(QStringLiteral("ComboBox6")), w->ComboBox6);
        QCOMPARE(w->Label25->buddy(), w->Edit18);
    }

    void itemLists()
    {
        QCOMPARE(itemsOf(w->RadioGroup1), (QStringList {QStringLiteral("Мужской"), QStringLiteral("Женский")}));
        QCOMPARE(itemsOf(w->RadioGroup2),
            (QStringList {QStringLiteral("Студент"), QStringLiteral("Аспирант"), QStringLiteral("Соискатель"),
                QStringLiteral("Другое")}));
        const QStringList cities = itemsOf(w->ComboBox1);
        QCOMPARE(cities.size(), 27);
        QCOMPARE(cities.first(), QStringLiteral("...Другой"));
        QCOMPARE(cities.at(4), QStringLiteral("Великий Новгород"));
        QCOMPARE(cities.at(21), QStringLiteral("Санкт-Петербург"));
        QCOMPARE(cities.last(), QStringLiteral("Якутск"));
        QCollator russian {QLocale(QLocale::Russian)};
        QVERIFY(std::is_sorted(cities.begin(), cities.end(), russian));
        QCOMPARE(itemsOf(w->ComboBox5),
            (QStringList {QStringLiteral("РФ"), QStringLiteral("Украина"), QStringLiteral("Белоруссия"),
                QStringLiteral("Казахстан"), QStringLiteral("Киргизия"), QStringLiteral("Литва"),
                QStringLiteral("Латвия"), QStringLiteral("Эстония"), QStringLiteral("Польша "),
                QStringLiteral("Финляндия")}));
        QCOMPARE(itemsOf(w->ComboBox6),
            (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("-")}));
    }

    void initialValues()
    {
        QCOMPARE(w->RadioGroup1->itemIndex(), -1);
        QCOMPARE(w->RadioGroup2->itemIndex(), 0);
        QVERIFY(w->RadioGroup2->button(0)->isChecked());
        QCOMPARE(w->RadioGroup2->button(0)->text(), QStringLiteral("Студент"));
        // No combo box has a picked item, whatever its text.
        for (QComboBox *combo : {w->ComboBox1, w->ComboBox5, w->ComboBox6})
            QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(w->DateTimePicker1->date(), QDate(2001, 1, 1));
        QVERIFY(!w->CheckBox1->isChecked());
    }

    // Typed text stays as typed (no completion, no new item); a picked item's text is the text.
    void cityComboBox()
    {
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.ComboBox1->setFocus();
        f.ComboBox1->lineEdit()->selectAll();
        typeText(f.ComboBox1, QStringLiteral("Мос"));
        QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("Мос"));
        QCOMPARE(f.ComboBox1->count(), 27);

        f.ComboBox1->showPopup();
        QAbstractItemView *view = f.ComboBox1->view();
        const QModelIndex spb = view->model()->index(21, 0);
        view->scrollTo(spb);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(spb).center());
        QTRY_COMPARE(f.ComboBox1->currentText(), QStringLiteral("Санкт-Петербург"));
    }

    void focusStartsOnTheTabStrip()
    {
        TForm1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(focusName(), QStringLiteral("TabbedNotebook1:tabs"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Edit1"));
    }

    void focusOrder_data()
    {
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("chain");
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
        TForm1 f;
        f.RadioGroup1->setItemIndex(sex);
        f.RadioGroup2->setItemIndex(status);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(tabChain(f.Edit1, int(chain.size()) - 1), chain);
        QCOMPARE(f.RadioGroup1->itemIndex(), sex);
    }
};

QTEST_MAIN(TestPersonalPage)
#include "tst_personalpage.moc"
