/*
 * Gives accessibility clients such as screen readers a view of tabbed notebooks in which the tab
 * strip is a list with its tabs as children. Once install() has registered the factory, Qt asks it
 * for an interface by class name and gets a wrapper for a tab bar or a tab widget. The strip's
 * wrapper creates the tab interfaces on demand and keeps their ids; a tab interface holds just the
 * bar and an index, and reads names, geometry and state from the bar when asked.
 */
#include "app/NotebookAccessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace {

// One tab of a tab strip, by its index.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    { }

    // The index never changes, so the interface describes whichever tab now stands at that place:
    // with three tabs left, index 2 is valid and index 3 is not. A destroyed bar clears the
    // QPointer, which makes the interface invalid too.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_bar->tabText(m_index);
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        return {m_bar->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = m_index == m_bar->currentIndex();
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        s.offscreen = s.invisible;
        s.disabled = !m_bar->isTabEnabled(m_index);
        return s;
    }

    // Clients reach doAction() through this cast; the pointer must be that of the second base,
    // since a void pointer cannot be adjusted afterwards.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab strip: its tabs as children. It has the focus itself; a tab is selected, never focused.
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    { }

    // Registration puts the tab interfaces in Qt's cache, and with no QObject behind them nothing
    // else here ends their life.
    ~TabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // Fills the list in order, so that an id's position equals its tab's index: with four tabs
        // and an empty list, child(2) registers 0 to 3 and returns the third. The list never
        // shrinks; entries past the count are used again when tabs are added.
        while (m_tabs.size() < bar()->count())
            m_tabs.append(QAccessible::registerAccessibleInterface(new TabAccessible(bar(), int(m_tabs.size()))));
        return QAccessible::accessibleInterface(m_tabs.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_tabs.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

private:
    mutable QList<QAccessible::Id> m_tabs;
};

// A notebook: the focus its tab strip has (its focus proxy) is the strip's, not the notebook's.
class NotebookAccessible : public QAccessibleWidget
{
public:
    explicit NotebookAccessible(QTabWidget *notebook)
        : QAccessibleWidget(notebook, QAccessible::Pane)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A widget with a focus proxy reports the proxy's focus as its own, so two objects would
        // claim the keyboard.
        s.focused = s.focused && widget()->focusProxy() == nullptr;
        return s;
    }
};

QAccessibleInterface *factory(const QString &key, QObject *object)
{
    // Qt tries the base class names as well, so subclasses are served too.
    if (key == QLatin1String("QTabBar"))
        if (auto *bar = qobject_cast<QTabBar *>(object))
            return new TabBarAccessible(bar);
    if (key == QLatin1String("QTabWidget"))
        if (auto *notebook = qobject_cast<QTabWidget *>(object))
            return new NotebookAccessible(notebook);
    return nullptr;
}

} // namespace

namespace NotebookAccessibility {

void install()
{
    // The static's initialiser runs once, however often install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace NotebookAccessibility
