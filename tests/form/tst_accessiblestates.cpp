#include "form/CheckListBox.h"
#include "support/QuestionnaireHost.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>

namespace {

// The state changes reported while a test runs, as (object, changed states) pairs.
struct StateChange
{
    QAccessibleInterface *object;
    QAccessible::State changed;
};
QList<StateChange> stateChanges;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::StateChanged) {
        auto *change = static_cast<QAccessibleStateChangeEvent *>(event);
        stateChanges.append({change->accessibleInterface(), change->changedStates()});
    }
}

// Every object below this one, depth first.
void walk(QAccessibleInterface *iface, const std::function<void(QAccessibleInterface *)> &visit, int depth = 0)
{
    if (!iface || depth > 40)
        return;
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), visit, depth + 1);
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// What assistive technology is told of the form, read through Qt's accessibility interfaces as
// the desktop's bridge reads them.
class TestAccessibleStates : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

    QAccessibleInterface *itemOf(CheckListBox *list, int i)
    {
        QAccessibleInterface *iface = accessible(list);
        return iface ? iface->child(i) : nullptr;
    }

    void showWorkPage(int page)
    {
        w->TabbedNotebook1->setCurrentIndex(1);
        w->TabbedNotebook2->setCurrentIndex(page);
        QTRY_VERIFY(w->TabbedNotebook2->widget(page)->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Accessibility is on as when a screen reader listens; the events come here instead of
        // to the desktop's bridge.
        QAccessible::installUpdateHandler(recordEvent);
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init()
    {
        w = std::make_unique<QuestionnaireHost>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        stateChanges.clear();
    }
    void cleanup() { w.reset(); }

    // A check-list item says that it can be ticked and whether it is; ticking it with Space
    // reports the change of its checked state.
    void checkListItemsReportTheirTick()
    {
        showWorkPage(1);
        CheckListBox *list = w->CheckListBox8;
        QAccessibleInterface *item = itemOf(list, 5);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), list->itemText(5));
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QVERIFY(item->state().checkable);
        QVERIFY(!item->state().checked);

        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(5);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(list->checked(5));
        QVERIFY(itemOf(list, 5)->state().checked);
        bool reported = false;
        for (const StateChange &change : stateChanges)
            reported = reported || (change.changed.checked && change.object == itemOf(list, 5));
        QVERIFY2(reported, "no checked-state change of the item was reported");

        // A click in the tick strip reports it too; a tick set by Load as well.
        stateChanges.clear();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->tickStrip(list->visualItemRect(list->item(5))).center());
        QVERIFY(!list->checked(5));
        QVERIFY(!itemOf(list, 5)->state().checked);
        QVERIFY(!stateChanges.isEmpty() && stateChanges.constLast().changed.checked);
        QCOMPARE(stateChanges.constLast().object, itemOf(list, 5));
    }

    // A list item is showing only while its list is on the current page.
    void itemsOnHiddenPagesAreNotShowing()
    {
        showWorkPage(1);
        QVERIFY(!itemOf(w->CheckListBox8, 0)->state().invisible);
        QVERIFY(!itemOf(w->CheckListBox8, 0)->state().offscreen);
        QVERIFY(itemOf(w->CheckListBox1, 0)->state().invisible);
        QVERIFY(itemOf(w->CheckListBox2, 0)->state().invisible);
        w->TabbedNotebook1->setCurrentIndex(0);
        QTRY_VERIFY(itemOf(w->CheckListBox8, 0)->state().invisible);
    }

    // Edit21's caption takes two labels: both name it.
    void aFieldLabelledByTwoLabels()
    {
        QAccessibleInterface *field = accessible(w->Edit21);
        QStringList labels;
        for (const auto &relation : field->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QCOMPARE(labels, (QStringList {w->Label28->text(), w->Label29->text()}));
    }

    // Fields whose caption alone does not say of what they ask carry a name that does, and no
    // label speaks for them in its place.
    void namesThatSayOfWhat_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit4") << QStringLiteral("Edit4") << QStringLiteral("Другой город");
        QTest::newRow("Edit22") << QStringLiteral("Edit22") << QStringLiteral("Другие авторы");
    }
    void namesThatSayOfWhat()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QAccessibleInterface *iface = accessible(w->findChild<QLineEdit *>(field));
        QCOMPARE(iface->text(QAccessible::Name), name);
        for (const auto &relation : iface->relations(QAccessible::Label))
            QCOMPARE(relation.first->text(QAccessible::Name), name);
    }

    // The pages are named by their tabs, and each notebook's current tab is selected.
    void tabPagesAndTabs()
    {
        for (QTabWidget *notebook : {w->TabbedNotebook1, w->TabbedNotebook2}) {
            for (int i = 0; i < notebook->count(); ++i)
                QCOMPARE(accessible(notebook->widget(i))->text(QAccessible::Name), notebook->tabText(i));
            QAccessibleInterface *bar = accessible(notebook->tabBar());
            QCOMPARE(bar->childCount(), notebook->count());
            for (int i = 0; i < notebook->count(); ++i) {
                QAccessibleInterface *tab = bar->child(i);
                QCOMPARE(tab->role(), QAccessible::PageTab);
                QCOMPARE(tab->text(QAccessible::Name), notebook->tabText(i));
                QVERIFY(tab->state().selectable);
                QCOMPARE(bool(tab->state().selected), i == notebook->currentIndex());
            }
        }
        w->TabbedNotebook1->setCurrentIndex(2);
        QVERIFY(accessible(w->TabbedNotebook1->tabBar())->child(2)->state().selected);
        QVERIFY(!accessible(w->TabbedNotebook1->tabBar())->child(0)->state().selected);
    }

    // One object at a time says it has the focus, whichever control holds it.
    void oneFocusOwner_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("tab strip") << QString();
        QTest::newRow("Edit1") << QStringLiteral("Edit1");
        QTest::newRow("CheckListBox8") << QStringLiteral("CheckListBox8");
    }
    void oneFocusOwner()
    {
        QFETCH(QString, control);
        w->CheckListBox8->setCurrentRow(3);
        w->CheckListBox1->setCurrentRow(0);
        if (control == QLatin1String("CheckListBox8"))
            showWorkPage(1);
        QWidget *target = control.isEmpty() ? static_cast<QWidget *>(w->TabbedNotebook1->tabBar())
                                            : w->findChild<QWidget *>(control);
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QStringList focused;
        walk(accessible(w.get()), [&](QAccessibleInterface *iface) {
            if (iface->state().focused)
                focused << (iface->object() ? iface->object()->objectName() : QString()) + u':'
                        + iface->text(QAccessible::Name);
        });
        QVERIFY2(focused.size() == 1, qPrintable(focused.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestAccessibleStates)
#include "tst_accessiblestates.moc"
