/*
 * Presents a list widget to assistive technology as a list whose children are its rows. Children
 * are made when a row is asked for, and each reads its text, place and states from the widget at
 * the time of the call. A point on the screen is turned into a row and then into the same child
 * that its index gives. Focus is reported for the current row, and followFocus repeats that report
 * once the list has finished taking the focus.
 */
#include "form/CheckListAccessible.h"

#include <QApplication>
#include <QListWidget>

namespace {

// One item of a check-list box, by its row.
class ItemAccessible : public IndexedAccessible<QListWidget>
{
public:
    using IndexedAccessible::IndexedAccessible;

    // A tick box with its text, so that a screen reader says whether it is ticked: the desktop's
    // bridge passes no "checkable" state for a plain list item.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? owner()->item(index())->text() : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QListWidget *list = owner();
        const QRect r = list->visualItemRect(list->item(index()));
        // visualItemRect works in viewport coordinates, so only the corner needs mapping to the
        // screen; the size carries over.
        return {list->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            // Returns before the item is fetched, since a row that has gone would give a null item
            // below.
            s.invalid = true;
            return s;
        }
        QListWidget *list = owner();
        QListWidgetItem *item = list->item(index());
        s.checkable = true;
        s.checked = item->checkState() == Qt::Checked;
        s.selectable = true;
        s.selected = item->isSelected();
        s.focusable = true;
        s.focused = list->hasFocus() && list->currentRow() == index();
        // One visible pixel row is enough. In a viewport 100 high, a 13-high item at y 95 still
        // shows, while one at y 104 has an empty intersection and is invisible.
        const QRect inView = list->visualItemRect(item).intersected(list->viewport()->rect());
        s.invisible = !list->isVisible() || inView.isEmpty();
        s.offscreen = s.invisible;
        s.disabled = !list->isEnabled();
        return s;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name != toggleAction() || !isValid())
            return;
        QListWidgetItem *item = owner()->item(index());
        // A partly ticked item becomes ticked. The change goes through the widget, so the
        // itemChanged handler of a CheckListBox announces it.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

CheckListAccessible::CheckListAccessible(QListWidget *list)
    : QAccessibleWidget(list, QAccessible::List)
{ }

CheckListAccessible::~CheckListAccessible() = default;

void CheckListAccessible::followFocus(QListWidget *list)
{
    QObject::connect(qApp, &QApplication::focusChanged, list, [list](QWidget *, QWidget *now) {
        if (now != list || !QAccessible::isActive())
            return;
        // After the list's own announcement, which comes once the focus has moved.
        QMetaObject::invokeMethod(
            list,
            [list] {
                // Checked again because the call was queued: focus may have left or the list been
                // emptied meanwhile.
                if (!list->hasFocus() || list->currentRow() < 0 || !QAccessible::isActive())
                    return;
                QAccessibleEvent event(list, QAccessible::Focus);
                event.setChild(list->currentRow());
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
    });
}

QListWidget *CheckListAccessible::list() const
{
    return static_cast<QListWidget *>(widget());
}

QAccessible::State CheckListAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // While an item has the focus, the item alone says so.
    if (s.focused && list()->currentRow() >= 0)
        s.focused = false;
    return s;
}

int CheckListAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface *CheckListAccessible::child(int index) const
{
    return m_items.at(index, list()->count(), [this](int row) { return new ItemAccessible(list(), row); });
}

int CheckListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return m_items.indexOf(child);
}

QAccessibleInterface *CheckListAccessible::childAt(int x, int y) const
{
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    QListWidgetItem *item = list()->itemAt(at);
    // Empty space below the items has no item and so no child.
    return item ? child(list()->row(item)) : nullptr;
}
