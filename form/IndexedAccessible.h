#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

// A part of a widget that assistive technology sees as an object of its own though it is no
// widget, such as a list's item or a tab strip's tab, known by its index. It has no children and
// one set of actions.
template<typename Owner> class IndexedAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    IndexedAccessible(Owner *owner, int index)
        : m_owner(owner)
        , m_index(index)
    { }

    bool isValid() const override { return m_owner && m_index < m_owner->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    Owner *owner() const { return m_owner; }
    int index() const { return m_index; }

private:
    QPointer<Owner> m_owner;
    int m_index;
};

// The parts' interfaces of one widget, made on first use and registered with Qt, deleted with
// the widget's own interface.
class AccessibleParts
{
public:
    AccessibleParts() = default;
    AccessibleParts(const AccessibleParts &) = delete;
    AccessibleParts &operator=(const AccessibleParts &) = delete;
    ~AccessibleParts()
    {
        for (QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Part `index` of `count`, made by `make` for the indexes not made yet.
    QAccessibleInterface *at(int index, int count, const std::function<QAccessibleInterface *(int)> &make)
    {
        if (index < 0 || index >= count)
            return nullptr;
        while (m_ids.size() < count) {
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(make(int(m_ids.size())));
            m_indexes.insert(id, int(m_ids.size()));
            m_ids.append(id);
        }
        return QAccessible::accessibleInterface(m_ids.at(index));
    }

    // The index of a part made here, or -1; found at once, as a screen reader asks it of every
    // part it meets.
    int indexOf(const QAccessibleInterface *part) const
    {
        return m_indexes.value(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(part)), -1);
    }

private:
    QList<QAccessible::Id> m_ids;
    QHash<QAccessible::Id, int> m_indexes;
};
