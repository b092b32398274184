#include "form/CheckListBox.h"
#include "form/PageChecks.h"
#include "form/RadioGroup.h"
#include "record/RecordLayout.h"
#include "support/QuestionnaireHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

using Names = QStringList;

// The dependent controls of the attendance page that are not hidden, in a fixed order.
Names shown(QuestionnaireHost &w)
{
    Names names;
    for (QWidget *c : std::initializer_list<QWidget *> {w.CheckBox4, w.CheckBox5, w.Label17, w.Label18, w.ComboBox2,
             w.ComboBox3, w.Label19, w.Label20, w.ComboBox4, w.Edit14, w.Edit15, w.Edit23}) {
        if (!c->isHidden())
            names << c->objectName();
    }
    return names;
}

Names ticked(QuestionnaireHost &w)
{
    Names names;
    for (QCheckBox *box : {w.CheckBox3, w.CheckBox4, w.CheckBox5}) {
        if (box->isChecked())
            names << box->objectName();
    }
    return names;
}

const Names Arrival {QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
    QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3")};
const Names Station {QStringLiteral("ComboBox4"), QStringLiteral("Edit14")};
const Names StationLabels {QStringLiteral("Label19"), QStringLiteral("Label20")};
const Names Passport {QStringLiteral("Edit15"), QStringLiteral("Edit23")};

// In the order of shown().
Names ordered(const Names &names)
{
    const Names all {QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"), QStringLiteral("Label17"),
        QStringLiteral("Label18"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"), QStringLiteral("Label19"),
        QStringLiteral("Label20"), QStringLiteral("ComboBox4"), QStringLiteral("Edit14"), QStringLiteral("Edit15"),
        QStringLiteral("Edit23")};
    Names result;
    for (const QString &n : all) {
        if (names.contains(n))
            result << n;
    }
    return result;
}

} // namespace

class TestVisibilityRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

    void showAttendance()
    {
        w->TabbedNotebook1->setCurrentIndex(2);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // A user's click where the box can be seen, else an assignment as Load makes it.
    void toggle(QCheckBox *box)
    {
        if (box->isVisibleTo(w.get()))
            QTest::mouseClick(box, Qt::LeftButton);
        else
            box->setChecked(!box->isChecked());
    }

private Q_SLOTS:
    void init() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanup() { w.reset(); }

    void startsWithTheRulesNotRun()
    {
        QCOMPARE(shown(*w), Names {});
        QVERIFY(w->Label25->isHidden());
        QVERIFY(w->Edit18->isHidden());
        QVERIFY(!w->CheckBox3->isHidden());
        QVERIFY(!w->GroupBox1->isHidden());
    }

    // The controls hidden at start are the rules' own, and the rules show each of them: a
    // participant who is met, then comes, needs a dormitory place and has the status "Другое"
    // sees every control of every page.
    void everyHiddenControlIsShownByItsRule()
    {
        auto hidden = [this] {
            QStringList names;
            for (QWidget *c : w->TabbedNotebook1->findChildren<QWidget *>()) {
                // The tab strips' scroll buttons come and go with the strips' width.
                if (c->isHidden() && PageChecks::isNamed(c) && !qobject_cast<QTabBar *>(c->parentWidget()))
                    names << c->objectName();
            }
            names.sort();
            return names;
        };
        Names rules = Arrival + StationLabels + Station + Passport
            + Names {QStringLiteral("Label25"), QStringLiteral("Edit18")};
        rules.sort();
        QCOMPARE(hidden(), rules);
        showAttendance();
        // Ticked while hidden, as Load sets it before the arrival box.
        w->CheckBox4->setChecked(true);
        QTest::mouseClick(w->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(w->CheckBox5, Qt::LeftButton);
        QTest::mouseClick(w->RadioGroup2->button(RecordLayout::OtherStatusIndex), Qt::LeftButton);
        QCOMPARE(hidden(), Names {});
    }

    // The boxes are set in the order CheckBox3, CheckBox4, CheckBox5 (as Load sets them), then
    // one box changes.
    void rules_data()
    {
        QTest::addColumn<Names>("start");
        QTest::addColumn<QString>("change");
        QTest::addColumn<Names>("visible");
        QTest::addColumn<Names>("ticks");
        const QString b3 = QStringLiteral("CheckBox3"), b4 = QStringLiteral("CheckBox4"),
                      b5 = QStringLiteral("CheckBox5");
        QTest::newRow("arriving") << Names {} << b3 << Arrival << Names {b3};
        QTest::newRow("to be met") << Names {b3} << b4 << Arrival + Station << Names {b3, b4};
        QTest::newRow("not to be met") << Names {b3, b4} << b4 << Arrival << Names {b3};
        QTest::newRow("dormitory") << Names {b3} << b5 << Arrival + Passport << Names {b3, b5};
        QTest::newRow("no dormitory") << Names {b3, b5} << b5 << Arrival << Names {b3};
        QTest::newRow("leaving with both ticked") << Names {b3, b4, b5} << b3 << Names {} << Names {};
        QTest::newRow("leaving with none ticked") << Names {b3} << b3 << Names {} << Names {};
        // Ticked while hidden: the box stays hidden, its rule shows its fields.
        QTest::newRow("hidden meet-me box ticked") << Names {} << b4 << Station << Names {b4};
        QTest::newRow("hidden dormitory box ticked") << Names {} << b5 << Passport << Names {b5};
        // Arriving with the meet-me box already ticked shows the station labels as well.
        QTest::newRow("arriving, to be met") << Names {b4} << b3 << Arrival + StationLabels + Station << Names {b3, b4};
        QTest::newRow("arriving, both ticked")
            << Names {b4, b5} << b3 << Arrival + StationLabels + Station + Passport << Names {b3, b4, b5};
        // A Load of all three into a fresh window: the arrival rule runs with both boxes still
        // unticked, so the station labels stay hidden.
        QTest::newRow("all three set in order")
            << Names {b3, b4} << b5 << Arrival + Station + Passport << Names {b3, b4, b5};
    }

    void rules()
    {
        QFETCH(Names, start);
        QFETCH(QString, change);
        QFETCH(Names, visible);
        QFETCH(Names, ticks);
        showAttendance();
        for (QCheckBox *box : {w->CheckBox3, w->CheckBox4, w->CheckBox5})
            box->setChecked(start.contains(box->objectName()));
        toggle(w->findChild<QCheckBox *>(change));
        QCOMPARE(shown(*w), ordered(visible));
        QCOMPARE(ticked(*w), ticks);
    }

    // Unticking CheckBox3 with both boxes ticked: the arrival rule hides its eight controls, then
    // unticks CheckBox4, whose rule runs at once, then CheckBox5, whose rule runs at once. Texts and
    // selections stay.
    void leavingRunsTheNestedRulesInOrder()
    {
        showAttendance();
        // All twelve dependents shown: the meet-me box ticked before arriving, as a Load can.
        w->CheckBox4->setChecked(true);
        QTest::mouseClick(w->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(w->CheckBox5, Qt::LeftButton);
        QCOMPARE(shown(*w).size(), 12);
        w->ComboBox2->setCurrentIndex(2);
        w->Edit15->setText(QStringLiteral("1234 567890"));

        QStringList log;
        auto record
            = [&](const QString &event) { log << event + u':' + shown(*w).join(u',') + u':' + ticked(*w).join(u','); };
        // Connected after the window's own handlers, so each entry shows the state after a rule.
        connect(w->CheckBox4, &QCheckBox::toggled, this, [&] { record(QStringLiteral("meet-me")); });
        connect(w->CheckBox5, &QCheckBox::toggled, this, [&] { record(QStringLiteral("dormitory")); });
        connect(w->CheckBox3, &QCheckBox::toggled, this, [&] { record(QStringLiteral("arrival")); });
        QTest::mouseClick(w->CheckBox3, Qt::LeftButton);

        QCOMPARE(log,
            (QStringList {
                // The arrival rule has hidden the eight; the meet-me rule has hidden its two.
                QStringLiteral("meet-me:Label19,Label20:CheckBox5"),
                QStringLiteral("dormitory:Label19,Label20:"),
                // The passport and the station follow the unticked boxes: the rest is hidden.
                QStringLiteral("arrival::"),
            }));
        QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("17 апреля"));
        QCOMPARE(w->Edit15->text(), QStringLiteral("1234 567890"));
        QCOMPARE(w->Edit14->text(), QStringLiteral("(откуда отпраляется поезд/самолет)"));

        // Arriving again shows the six travel questions, with both boxes unticked.
        QTest::mouseClick(w->CheckBox3, Qt::LeftButton);
        QCOMPARE(shown(*w), Arrival);
        QCOMPARE(ticked(*w), Names {QStringLiteral("CheckBox3")});
    }

    void leavingWithNothingTickedRunsNoNestedRule()
    {
        w->CheckBox3->setChecked(true);
        QSignalSpy meet(w->CheckBox4, &QCheckBox::toggled);
        QSignalSpy dormitory(w->CheckBox5, &QCheckBox::toggled);
        w->CheckBox3->setChecked(false);
        QCOMPARE(meet.count(), 0);
        QCOMPARE(dormitory.count(), 0);
    }

    // Assigning the state a box has runs nothing: visibility stays as it was.
    void sameStateRunsNothing()
    {
        w->CheckBox3->setChecked(true);
        w->ComboBox2->hide();
        w->CheckBox3->setChecked(true);
        w->CheckBox4->setChecked(false);
        QVERIFY(w->ComboBox2->isHidden());
        QVERIFY(w->ComboBox4->isHidden());
    }

    void statusRule()
    {
        w->TabbedNotebook1->setCurrentIndex(0);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QSignalSpy clicks(w->RadioGroup2, &RadioGroup::itemClicked);
        QTest::mouseClick(w->RadioGroup2->button(0), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        QTest::mouseClick(w->RadioGroup2->button(3), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!w->Label25->isHidden());
        QVERIFY(!w->Edit18->isHidden());
        w->Edit18->setText(QStringLiteral("Преподаватель"));

        QTest::mouseClick(w->RadioGroup2->button(1), Qt::LeftButton);
        QVERIFY(w->Label25->isHidden());
        QVERIFY(w->Edit18->isHidden());
        QCOMPARE(w->Edit18->text(), QStringLiteral("Преподаватель"));

        // From code: beyond the end selects "Другое"; a negative index clears and runs nothing.
        w->RadioGroup2->setItemIndex(9);
        QVERIFY(!w->Edit18->isHidden());
        w->RadioGroup2->setItemIndex(-4);
        QCOMPARE(w->RadioGroup2->itemIndex(), -1);
        QVERIFY(!w->Edit18->isHidden());
        QVERIFY(!w->Label25->isHidden());
    }

    // Each status clicked, with the own status hidden before and shown before: only "Другое"
    // shows it, and "Другое" clicked again keeps it.
    void ownStatusOnlyForOther_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("status");
        for (const bool before : {false, true}) {
            for (int status = 0; status < 4; ++status)
                QTest::addRow("%s, status %d", before ? "shown" : "hidden", status) << before << status;
        }
    }
    void ownStatusOnlyForOther()
    {
        QFETCH(bool, shownBefore);
        QFETCH(int, status);
        w->TabbedNotebook1->setCurrentIndex(0);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The page starts at "Студент"; from hidden, the click changes the status.
        if (shownBefore)
            QTest::mouseClick(w->RadioGroup2->button(RecordLayout::OtherStatusIndex), Qt::LeftButton);
        else if (status == 0)
            QTest::mouseClick(w->RadioGroup2->button(1), Qt::LeftButton);
        QCOMPARE(w->Edit18->isHidden(), !shownBefore);
        QTest::mouseClick(w->RadioGroup2->button(status), Qt::LeftButton);
        const bool other = status == RecordLayout::OtherStatusIndex;
        QCOMPARE(w->Label25->isHidden(), !other);
        QCOMPARE(w->Edit18->isHidden(), !other);
    }

    // Other answers show or hide nothing.
    void otherAnswersChangeNothing()
    {
        showAttendance();
        QTest::mouseClick(w->CheckBox2, Qt::LeftButton);
        w->CheckBox1->setChecked(true);
        w->RadioGroup1->setItemIndex(1);
        w->RadioGroup3->setItemIndex(0);
        w->CheckListBox1->setChecked(3, true);
        QCOMPARE(shown(*w), Names {});
        QVERIFY(w->Edit18->isHidden());
        QVERIFY(w->Edit13->isEnabled());
    }
};

QTEST_MAIN(TestVisibilityRules)
#include "tst_visibilityrules.moc"
