/*
 * Exercises RadioGroup on its own, both through its program interface and through real mouse and
 * key events. Data-driven tests take their rows from the slot of the same name ending in _data,
 * and a fresh group is built for each row, so no selection carries over. Where the selection
 * matters most, itemIndex() is compared together with checkedButtons(), which reads the buttons
 * themselves, so the reported index and the visible state cannot drift apart unnoticed. Tests that
 * depend on geometry or focus first show the window and wait for it.
 */
#include "form/PageChecks.h"
#include "form/RadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Four items, so 3 is the last valid index; the rows and checks below that use 3, 4 and 9 depend
// on this length.
const QStringList Status {
    QStringLiteral("Студент"), QStringLiteral("Аспирант"), QStringLiteral("Соискатель"), QStringLiteral("Другое")};

// The checked buttons' indexes.
QList<int> checkedButtons(const RadioGroup &group)
{
    // A list rather than a single index, so that two buttons checked at once fail a comparison
    // just as a missing one does.
    QList<int> checked;
    for (int i = 0; i < group.count(); ++i) {
        if (group.button(i)->isChecked())
            checked << i;
    }
    return checked;
}

} // namespace

class TestRadioGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithItsIndex_data()
    {
        QTest::addColumn<int>("initial");
        QTest::newRow("none") << -1;
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 3;
    }

    void startsWithItsIndex()
    {
        QFETCH(int, initial);
        RadioGroup group(QStringLiteral("Статус"), Status, initial, nullptr);
        QCOMPARE(group.title(), QStringLiteral("Статус"));
        QCOMPARE(group.count(), 4);
        QCOMPARE(group.itemIndex(), initial);
        // With -1 no button may be checked, so the expected list is empty, not {-1}.
        QCOMPARE(checkedButtons(group), initial < 0 ? QList<int> {} : QList<int> {initial});
        for (int i = 0; i < Status.size(); ++i)
            QCOMPARE(group.button(i)->text(), Status.at(i));
    }

    // Below -1 counts as -1, beyond the end as the last item; the same index does nothing, and
    // clearing runs no event.
    void setItemIndex_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        // Number of itemClicked signals expected from the one call, 0 or 1; the test uses it as a
        // truth value.
        QTest::addColumn<int>("clicks");
        QTest::newRow("another item") << 0 << 2 << 2 << 1;
        QTest::newRow("same item") << 2 << 2 << 2 << 0;
        QTest::newRow("beyond the end") << 0 << 9 << 3 << 1;
        // 9 comes down to 3, which is already selected, so no event is due: what counts is the
        // resulting index, not the value passed.
        QTest::newRow("beyond the end, last selected") << 3 << 9 << 3 << 0;
        // 4 is the first index past the end, the boundary of the cut to 3.
        QTest::newRow("count itself") << 1 << 4 << 3 << 1;
        QTest::newRow("clear") << 1 << -1 << -1 << 0;
        QTest::newRow("below -1") << 1 << -4 << -1 << 0;
        QTest::newRow("clear, none selected") << -1 << -1 << -1 << 0;
        QTest::newRow("from none") << -1 << 0 << 0 << 1;
    }

    void setItemIndex()
    {
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(int, clicks);
        RadioGroup group(QStringLiteral("Статус"), Status, start, nullptr);
        // The handler reads the new index.
        QList<int> seen;
        // Connected after construction, so only the call below can add to the list.
        connect(&group, &RadioGroup::itemClicked, &group, [&] { seen << group.itemIndex(); });
        group.setItemIndex(value);
        QCOMPARE(group.itemIndex(), index);
        QCOMPARE(checkedButtons(group), index < 0 ? QList<int> {} : QList<int> {index});
        // Checks the number of signals and the index seen in one go: 0 to 9 gives {3}, clearing
        // gives {}.
        QCOMPARE(seen, clicks ? QList<int> {index} : QList<int> {});
    }

    void userClicks()
    {
        QWidget window;
        // Owned by the window, which deletes it when the test ends.
        auto *group = new RadioGroup(QStringLiteral("Статус"), Status, 0, &window);
        group->setGeometry(0, 0, 105, 73);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(group, &RadioGroup::itemClicked);

        // The selected item: nothing changes, no event, and the selection cannot be cleared.
        QTest::mouseClick(group->button(0), Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(group->itemIndex(), 0);

        QTest::mouseClick(group->button(3), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(group->itemIndex(), 3);
        QCOMPARE(checkedButtons(*group), QList<int> {3});

        // An arrow key moves the selection like a click.
        QTest::keyClick(group->button(3), Qt::Key_Up);
        // Up from item 3 leads to item 2. The spy is not cleared in between, so its count of 2
        // includes the mouse click above.
        QCOMPARE(group->itemIndex(), 2);
        QCOMPARE(clicked.count(), 2);
    }

    // The items stand in one column in item order, spread evenly over the frame's height.
    void layout()
    {
        RadioGroup group(QStringLiteral("Жанр"), Status, -1, nullptr);
        group.resize(289, 121);
        group.show();
        QVERIFY(QTest::qWaitForWindowExposed(&group));
        // The first gap sets the step for all: were it 25, item 3 would have to stand exactly 75
        // below item 0.
        const int step = group.button(1)->y() - group.button(0)->y();
        QVERIFY(step > 0);
        for (int i = 0; i < group.count(); ++i) {
            QRadioButton *b = group.button(i);
            QCOMPARE(b->text(), Status.at(i));
            QCOMPARE(b->x(), group.button(0)->x());
            QCOMPARE(b->y(), group.button(0)->y() + i * step);
            QVERIFY(group.rect().contains(b->geometry()));
        }
        // Leaves at least one line of text above the first button, where the frame's title stands.
        QVERIFY(group.button(0)->y() >= group.fontMetrics().height());
    }

    // Tab enters the group at its selected item, or at its first while nothing is selected; the
    // focus alone selects nothing.
    void tabEntersAtTheSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("none") << -1
                              << QStringList {QStringLiteral("before"), QStringLiteral("group:Студент"),
                                     QStringLiteral("after")};
        QTest::newRow("third") << 2
                               << QStringList {QStringLiteral("before"), QStringLiteral("group:Соискатель"),
                                      QStringLiteral("after")};
    }

    void tabEntersAtTheSelection()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, chain);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        // Starts at item 0, so that both rows make setItemIndex() below really change the
        // selection.
        auto *group = new RadioGroup(QStringLiteral("Статус"), Status, 0, &window);
        group->setObjectName(QStringLiteral("group"));
        group->setMinimumHeight(90);
        auto *after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        for (QWidget *w :
            {static_cast<QWidget *>(before), static_cast<QWidget *>(group), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        // Moving the selection by the program moves the group's place in the focus order too.
        group->setItemIndex(selected);
        window.show();
        // Waits for an active window, not just an exposed one, because keyboard focus needs it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The chain includes the starting field, so three names take two steps.
        QCOMPARE(PageChecks::tabChain(before, int(chain.size()) - 1), chain);
        QCOMPARE(group->itemIndex(), selected);
    }
};

QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
