#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "support/QuestionnaireHost.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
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
// The objects announced as focused, in order.
QList<QAccessibleInterface *> focusEvents;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        focusEvents.append(event->accessibleInterface());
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
        focusEvents.clear();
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

    // The screen reader's toggle action ticks an item and, done again, unticks it, each time
    // reported as a change of the item's checked state.
    void toggleActionTwice()
    {
        showWorkPage(1);
        CheckListBox *list = w->CheckListBox8;
        QAccessibleActionInterface *action = itemOf(list, 7)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList {QAccessibleActionInterface::toggleAction()});
        for (const bool ticked : {true, false}) {
            stateChanges.clear();
            action->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(list->checked(7), ticked);
            QCOMPARE(bool(itemOf(list, 7)->state().checked), ticked);
            QVERIFY(!stateChanges.isEmpty() && stateChanges.constLast().changed.checked);
            QCOMPARE(stateChanges.constLast().object, itemOf(list, 7));
        }
    }

    // Of the 117 authors only those in the list's view are showing; scrolled to the end, the
    // first are no longer.
    void itemsScrolledOutOfViewAreNotShowing()
    {
        showWorkPage(4);
        CheckListBox *list = w->CheckListBox1;
        const int last = list->count() - 1;
        list->scrollToTop();
        QVERIFY(!itemOf(list, 0)->state().invisible);
        QVERIFY(itemOf(list, last)->state().invisible);
        QVERIFY(itemOf(list, last)->state().offscreen);
        list->scrollToItem(list->item(last));
        QTRY_VERIFY(!itemOf(list, last)->state().invisible);
        QVERIFY(itemOf(list, 0)->state().invisible);
    }

    // Every query of a field's text returns, at every offset and for every kind of boundary,
    // the end of the text included: words and sentences are found, and the value is one run of
    // attributes, read whole.
    void textQueriesReturn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("Edit1") << QStringLiteral("Edit1");
        QTest::newRow("ComboBox1") << QStringLiteral("ComboBox1");
        QTest::newRow("DateTimePicker1") << QStringLiteral("DateTimePicker1");
        QTest::newRow("Memo1") << QStringLiteral("Memo1");
    }
    void textQueriesReturn()
    {
        QFETCH(QString, field);
        QWidget *control = w->findChild<QWidget *>(field);
        QVERIFY(control);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(QStringLiteral("Иванов Иван. Второе"));
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setEditText(QStringLiteral("Санкт-Петербург, Россия"));
        else if (auto *memo = qobject_cast<MemoBox *>(control))
            memo->setPlainText(QStringLiteral("Иванов Иван. Второе"));
        QAccessibleInterface *iface = accessible(control);
        if (auto *combo = qobject_cast<QComboBox *>(control))
            iface = accessible(combo->lineEdit());
        QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
        QVERIFY(text);
        const int count = text->characterCount();
        QVERIFY(count > 0);
        const QString whole = text->text(0, count);
        for (int type = QAccessible::CharBoundary; type <= QAccessible::NoBoundary; ++type) {
            const auto boundary = QAccessible::TextBoundaryType(type);
            for (int offset = 0; offset <= count; ++offset) {
                int start = 0;
                int end = 0;
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                if (offset < count)
                    QVERIFY2(start <= offset && offset <= end && at == whole.mid(start, end - start),
                        qPrintable(QStringLiteral("%1 at %2: [%3, %4)").arg(type).arg(offset).arg(start).arg(end)));
                text->textBeforeOffset(offset, boundary, &start, &end);
                text->textAfterOffset(offset, boundary, &start, &end);
            }
        }
        int start = 0;
        int end = 0;
        const QString lastWord = text->textAtOffset(count, QAccessible::WordBoundary, &start, &end);
        QCOMPARE(lastWord, whole.mid(start, end - start));
        QCOMPARE(end, count);
        for (int offset = 0; offset < count; ++offset) {
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end,
                qPrintable(QStringLiteral("%1: [%2, %3)").arg(offset).arg(start).arg(end)));
        }
        if (field != QLatin1String("Memo1")) {
            text->attributes(0, &start, &end);
            QCOMPARE(text->text(start, end), whole);
        }
    }

    // The date picker's value is the date as shown, and its description the part being edited;
    // a new date is announced with its text, a move to another part with the part's name.
    void datePickerValueAndPart()
    {
        DatePicker *picker = w->DateTimePicker1;
        QAccessibleInterface *iface = accessible(picker);
        QVERIFY(!iface->valueInterface());
        picker->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(picker->hasFocus());
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("день"));
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            recordEvent(event);
            if (event->type() == QAccessible::DescriptionChanged || event->type() == QAccessible::TextUpdated)
                stateChanges.append(StateChange {event->accessibleInterface(), QAccessible::State()});
        });
        stateChanges.clear();
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(iface->text(QAccessible::Value), picker->text());
        QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), picker->text());
        QVERIFY(!stateChanges.isEmpty() && stateChanges.constLast().object == iface);
        stateChanges.clear();
        QTest::keyClick(picker, Qt::Key_Right);
        QTest::keyClick(picker, Qt::Key_Right);
        QTest::keyClick(picker, Qt::Key_Right);
        QVERIFY(picker->currentSection() != QDateTimeEdit::DaySection);
        QCOMPARE(iface->text(QAccessible::Description),
            picker->currentSection() == QDateTimeEdit::MonthSection ? QStringLiteral("месяц") : QStringLiteral("год"));
        QVERIFY(!stateChanges.isEmpty() && stateChanges.constLast().object == iface);
        QAccessible::installUpdateHandler(recordEvent);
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

    // Edit21's caption takes two labels. The desktop's bridge passes each label as a relation of
    // its own and a reader takes the first alone, so the field tells of no label, and its name
    // is the whole caption; each label still says that it labels the field.
    void aFieldLabelledByTwoLabels()
    {
        QAccessibleInterface *field = accessible(w->Edit21);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("e-mail для публикации в сборнике тезисов"));
        QCOMPARE(field->text(QAccessible::Name), w->Label28->text() + w->Label29->text());
        QVERIFY(field->relations(QAccessible::Label).isEmpty());
        for (QLabel *label : {w->Label28, w->Label29}) {
            const auto labelled = accessible(label)->relations(QAccessible::Labelled);
            QCOMPARE(labelled.size(), 1);
            QCOMPARE(labelled.first().first->object(), w->Edit21);
        }
        // A field with one label keeps it.
        QCOMPARE(accessible(w->Edit19)->relations(QAccessible::Label).size(), 1);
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
            // A page is a pane, which a reader names as the focus enters it.
            for (int i = 0; i < notebook->count(); ++i) {
                QCOMPARE(accessible(notebook->widget(i))->text(QAccessible::Name), notebook->tabText(i));
                QCOMPARE(accessible(notebook->widget(i))->role(), QAccessible::Pane);
            }
            QAccessibleInterface *bar = accessible(notebook->tabBar());
            QCOMPARE(bar->childCount(), notebook->count());
            QCOMPARE(bar->role(), QAccessible::PageTabList);
            QVERIFY(!bar->text(QAccessible::Name).isEmpty());
            // The pages' stack is a pane that nothing names.
            QAccessibleInterface *stack = accessible(notebook->findChild<QStackedWidget *>());
            QCOMPARE(stack->role(), QAccessible::Pane);
            QVERIFY(stack->text(QAccessible::Name).isEmpty());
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

    // Ctrl+Tab and Ctrl+Shift+Tab turn the page of the notebook that holds the focus, round from
    // the last page to the first; the focus goes to the new page, and the object announced as
    // focused lies in the page, a pane named by the selected tab, which a reader names as the
    // focus enters it.
    void ctrlTabAnnouncesThePage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("page");
        QTest::newRow("Edit1 forward") << QStringLiteral("Edit1") << false << QStringLiteral("О работе");
        QTest::newRow("Edit1 back") << QStringLiteral("Edit1") << true << QStringLiteral("Дополнительно");
        QTest::newRow("Edit21 round to the first") << QStringLiteral("Edit21") << false << QStringLiteral("О себе");
        QTest::newRow("nested notebook") << QStringLiteral("Edit5") << false << QStringLiteral("Рубрика");
        QTest::newRow("nested notebook back") << QStringLiteral("Edit5") << true << QStringLiteral("Персоналии");
    }
    void ctrlTabAnnouncesThePage()
    {
        QFETCH(QString, from);
        QFETCH(bool, back);
        QFETCH(QString, page);
        auto *start = w->findChild<QWidget *>(from);
        for (QTabWidget *notebook : {w->TabbedNotebook1, w->TabbedNotebook2}) {
            for (int i = 0; i < notebook->count(); ++i) {
                if (notebook->widget(i)->isAncestorOf(start) || notebook->widget(i)->isAncestorOf(notebook))
                    notebook->setCurrentIndex(i);
            }
        }
        QTRY_VERIFY(start->isVisible());
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        focusEvents.clear();
        if (back)
            QTest::keyClick(start, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(start, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(!focusEvents.isEmpty());
        QAccessibleInterface *announced = focusEvents.constLast();
        QVERIFY(announced->object() == QApplication::focusWidget());
        QAccessibleInterface *pane = nullptr;
        for (QAccessibleInterface *p = announced->parent(); p && !pane; p = p->parent()) {
            if (p->role() == QAccessible::Pane && !p->text(QAccessible::Name).isEmpty())
                pane = p;
        }
        QVERIFY(pane);
        QCOMPARE(pane->text(QAccessible::Name), page);
        auto *notebook = qobject_cast<QTabWidget *>(pane->object()->parent()->parent());
        QVERIFY(notebook);
        QCOMPARE(notebook->currentWidget(), pane->object());
        QAccessibleInterface *tab = accessible(notebook->tabBar())->child(notebook->currentIndex());
        QCOMPARE(tab->text(QAccessible::Name), page);
        QVERIFY(tab->state().selected);
    }

    // Once the city list closes, picked from or left with Escape, the combo box and its field
    // alone say they have the focus: the list's item no longer does. The item picked is taken.
    void cityListClosed_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("picked") << QList<int> {Qt::Key_Down, Qt::Key_Return} << QStringLiteral("Алматы");
        QTest::newRow("picked twice") << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                      << QStringLiteral("Белгород");
        QTest::newRow("escaped") << QList<int> {Qt::Key_Down, Qt::Key_Escape} << QStringLiteral("...Другой");
    }
    void cityListClosed()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, text);
        QComboBox *combo = w->ComboBox1;
        combo->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), combo);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        for (int key : keys)
            QTest::keyClick(combo->view(), Qt::Key(key));
        QTRY_VERIFY(!combo->view()->window()->isVisible());
        QCOMPARE(combo->currentText(), text);
        // Nothing but the combo box and its field says it has the focus.
        const auto others = [&] {
            QStringList found;
            walk(accessible(w.get()), [&](QAccessibleInterface *iface) {
                if (iface->state().focused && iface->object() != combo && iface->object() != combo->lineEdit())
                    found << iface->text(QAccessible::Name);
            });
            return found;
        };
        QTRY_COMPARE(others(), QStringList());
        // Opened again, the list shows the combo box's item as its current one.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->view()->currentIndex().row(), combo->currentIndex());
        combo->hidePopup();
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
