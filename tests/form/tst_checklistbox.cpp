/*
 * Drives a CheckListBox with simulated mouse and keyboard input, and with direct calls, and
 * compares the ticked rows after each step. Every test starts from a fresh window holding one list
 * of four unticked items, and the window is destroyed afterwards, so no tick carries over. Click
 * positions come from the list's own item rectangles, which separate the tick strip from the text.
 * Ticks, selection and the current row are checked apart, because a press, a key and a call from
 * code affect them differently.
 */
#include "form/CheckListBox.h"
#include "record/Errors.h"
#include "support/CheckListTicks.h"

#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// The second name ends in a space, and itemsStartUnticked compares it with that space, so a list
// that trimmed its texts would fail there. The tests count on four names, rows 0 to 3.
const QStringList Methods {QStringLiteral("Сравнение средних"), QStringLiteral("Кластерный анализ "),
    QStringLiteral("Факторный анализ"), QStringLiteral("Корреляционный анализ")};

} // namespace

class TestCheckListBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by window as its child: it dangles once cleanup has run, until init assigns the next
    // list.
    CheckListBox *list = nullptr;

    // In viewport coordinates, as visualItemRect gives them, so the events must go to
    // list->viewport().
    QPoint inStrip(int i) const { return list->tickStrip(list->visualItemRect(list->item(i))).center(); }
    // Forty pixels right of the row's centre; the tests need this point to lie outside the tick
    // strip.
    QPoint onText(int i) const { return list->visualItemRect(list->item(i)).center() + QPoint(40, 0); }

    // A double click as the window system sends it: press, release, press, double click, release.
    void doubleClick(QPoint pos)
    {
        QWindow *handle = window->windowHandle();
        // The list stands at (24, 17) in the window, so a viewport point passed on unmapped would
        // land at least that far off.
        const QPoint at = handle->mapFromGlobal(list->viewport()->mapToGlobal(pos));
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        list = new CheckListBox(Methods, 0, window.get());
        list->setGeometry(24, 17, 201, 57);
        window->show();
        // Key events and focus need an active window; when this check fails, Qt Test doesn't run
        // the test function.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void itemsStartUnticked()
    {
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(1), QStringLiteral("Кластерный анализ "));
        QCOMPARE(ticked(*list), QList<int> {});
        for (int i = 0; i < list->count(); ++i) {
            const Qt::ItemFlags flags = list->item(i)->flags();
            QVERIFY(flags & Qt::ItemIsUserCheckable);
            // Either tristate flag would admit a partly checked state, which a list of ticked rows
            // can't express.
            QVERIFY(!(flags & (Qt::ItemIsUserTristate | Qt::ItemIsAutoTristate)));
        }
        QCOMPARE(list->visualItemRect(list->item(0)).height(), CheckListBox::ItemHeight);
    }

    // The tick changes on the press, not on the release, and the press selects the item first.
    void pressInTheStripTicks()
    {
        // Press and release are sent separately to show which of them changes the tick; the click
        // at the end is a second press, so row 2 goes back to unticked.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, inStrip(2));
        QCOMPARE(ticked(*list), QList<int> {2});
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(list->item(2)->isSelected());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, inStrip(2));
        QCOMPARE(ticked(*list), QList<int> {2});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inStrip(2));
        QCOMPARE(ticked(*list), QList<int> {});
    }

    void pressElsewhereOnlySelects()
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onText(1));
        QCOMPARE(ticked(*list), QList<int> {});
        QVERIFY(list->item(1)->isSelected());
        // The empty area below the items.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(ticked(*list), QList<int> {});
        // A left press at this point would toggle row 0, so only the button makes the difference.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, inStrip(0));
        QCOMPARE(ticked(*list), QList<int> {});
    }

    // Each press toggles, so a double click in the strip leaves the tick as it was.
    void doubleClickTogglesTwice()
    {
        // Row 3 goes from unticked to ticked and back. A widget gets the second press as a
        // double-click event, so a list that handled only plain presses would end with {3}.
        doubleClick(inStrip(3));
        QCOMPARE(ticked(*list), QList<int> {});
        doubleClick(onText(3));
        QCOMPARE(ticked(*list), QList<int> {});
    }

    // Space toggles the item with the focus frame, current though not selected, and selects it;
    // with no current item it does nothing.
    void spaceTogglesTheCurrentItem()
    {
        list->setFocus(Qt::MouseFocusReason);
        // Cleared after the focus is set, since a Qt item view may make an item current when it
        // gains focus.
        list->selectionModel()->clearCurrentIndex();
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(ticked(*list), QList<int> {});
        // NoUpdate moves the current index without touching the selection, which gives the state
        // current but not selected.
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        QVERIFY(list->selectedItems().isEmpty());
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(ticked(*list), QList<int> {1});
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *> {list->item(1)});
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(ticked(*list), QList<int> {});
    }

    void ticksFromCode()
    {
        list->setChecked(0, true);
        list->setChecked(3, true);
        // Setting a tick twice keeps it, whereas a toggle would leave only row 0.
        list->setChecked(3, true);
        QCOMPARE(ticked(*list), (QList<int> {0, 3}));
        list->setChecked(0, false);
        QCOMPARE(ticked(*list), QList<int> {3});
        QVERIFY(list->selectedItems().isEmpty());
    }

    void indexOutOfBounds_data()
    {
        QTest::addColumn<int>("index");
        // Valid rows are 0 to 3, so 4 is the first index past the end.
        QTest::newRow("count") << 4;
        QTest::newRow("negative") << -1;
    }

    void indexOutOfBounds()
    {
        QFETCH(int, index);
        const QString message = QStringLiteral("List index out of bounds (%1)").arg(index);
        // True only for a PlatformError with exactly this message; a call that returns normally
        // gives false.
        auto fails = [&](auto &&call) {
            try {
                call();
            } catch (const PlatformError &e) {
                return e.message() == message;
            }
            return false;
        };
        QVERIFY(fails([&] { list->checked(index); }));
        QVERIFY(fails([&] { list->setChecked(index, true); }));
        QVERIFY(fails([&] { list->itemText(index); }));
        QCOMPARE(ticked(*list), QList<int> {});
    }
};

QTEST_MAIN(TestCheckListBox)
#include "tst_checklistbox.moc"
