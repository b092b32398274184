#include "form/CheckListAccessible.h"

#include "form/CheckListBox.h"

#include <QPointer>

namespace {

// One item of a check-list box, by its row.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemAccessible(CheckListBox *list, int row)
        : m_list(list)
        , m_row(row)
    { }

    bool isValid() const override { return m_list && m_row < m_list->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // A tick box with its text, so that a screen reader says whether it is ticked: the desktop's
    // bridge passes no "checkable" state for a plain list item.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_list->itemText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_list->visualItemRect(m_list->item(m_row));
        return {m_list->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        QListWidgetItem *item = m_list->item(m_row);
        s.checkable = true;
        s.checked = item->checkState() == Qt::Checked;
        s.selectable = true;
        s.selected = item->isSelected();
        s.focusable = true;
        s.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
        const QRect inView = m_list->visualItemRect(item).intersected(m_list->viewport()->rect());
        s.invisible = !m_list->isVisible() || inView.isEmpty();
        s.offscreen = s.invisible;
        s.disabled = !m_list->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name == toggleAction() && isValid())
            m_list->setChecked(m_row, !m_list->checked(m_row));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CheckListBox> m_list;
    int m_row;
};

QAccessibleInterface *factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("CheckListBox"))
        if (auto *list = qobject_cast<CheckListBox *>(object))
            return new CheckListAccessible(list);
    return nullptr;
}

} // namespace

CheckListAccessible::CheckListAccessible(CheckListBox *list)
    : QAccessibleWidget(list, QAccessible::List)
{ }

CheckListAccessible::~CheckListAccessible()
{
    for (QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void CheckListAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

CheckListBox *CheckListAccessible::list() const
{
    return static_cast<CheckListBox *>(widget());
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
    if (index < 0 || index >= list()->count())
        return nullptr;
    while (m_items.size() < list()->count())
        m_items.append(QAccessible::registerAccessibleInterface(new ItemAccessible(list(), int(m_items.size()))));
    return QAccessible::accessibleInterface(m_items.at(index));
}

int CheckListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return m_items.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)));
}

QAccessibleInterface *CheckListAccessible::childAt(int x, int y) const
{
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    QListWidgetItem *item = list()->itemAt(at);
    return item ? child(list()->row(item)) : nullptr;
}
