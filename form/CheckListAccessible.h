#pragma once

#include "form/IndexedAccessible.h"

#include <QAccessibleWidget>

class QListWidget;

// What assistive technology is told of a check-list box: a list whose items are tick boxes. An
// item says whether it is ticked, is showing only while its list is shown and in view, and
// claims the focus only while its list has it; the list claims it only while no item does. It
// reads and ticks the items through the list widget alone.
class CheckListAccessible : public QAccessibleWidget
{
public:
    explicit CheckListAccessible(QListWidget *list);
    ~CheckListAccessible() override;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QListWidget *list() const;

    // Makes the list's current item the last object said to take the focus when the list takes
    // it. Qt announces the item as the list makes it current, then the list itself, which gives
    // the focus to none of its items: a screen reader would search every item for the focus,
    // and many readers search the whole list once for every item. Once per list is enough.
    static void followFocus(QListWidget *list);

private:
    mutable AccessibleParts m_items;
};
