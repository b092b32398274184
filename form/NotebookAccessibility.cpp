#include "form/NotebookAccessibility.h"

#include "form/IndexedAccessible.h"

#include <QAccessibleWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// One tab of a tab strip, by its index.
class TabAccessible : public IndexedAccessible<QTabBar>
{
public:
    using IndexedAccessible::IndexedAccessible;

    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return owner()->tabText(index());
        if (t == QAccessible::Description)
            return owner()->tabToolTip(index());
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = owner()->tabRect(index());
        return {owner()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = index() == owner()->currentIndex();
        s.invisible = !owner()->isVisible() || !owner()->isTabVisible(index());
        s.offscreen = s.invisible;
        s.disabled = !owner()->isTabEnabled(index());
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            owner()->setCurrentIndex(index());
    }
};

// A tab strip: its tabs as children. It has the focus itself; a tab is selected, never focused.
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    { }

    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        return m_tabs.at(index, bar()->count(), [this](int tab) { return new TabAccessible(bar(), tab); });
    }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_tabs.indexOf(child); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

private:
    mutable AccessibleParts m_tabs;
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
        s.focused = s.focused && widget()->focusProxy() == nullptr;
        return s;
    }
};

QAccessibleInterface *factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("QTabBar"))
        if (auto *bar = qobject_cast<QTabBar *>(object))
            return new TabBarAccessible(bar);
    // The stack that holds a notebook's pages is a plain pane: it has no name, so that readers
    // pass over it, where a layered pane would be said on every page.
    if (key == QLatin1String("QStackedWidget"))
        if (auto *stack = qobject_cast<QStackedWidget *>(object); stack && qobject_cast<QTabWidget *>(stack->parent()))
            return new QAccessibleWidget(stack, QAccessible::Pane);
    // A plain widget would be a filler, which readers pass over.
    if (key == QLatin1String("NotebookPage"))
        if (auto *page = qobject_cast<NotebookPage *>(object))
            return new QAccessibleWidget(page, QAccessible::Pane);
    if (key == QLatin1String("QTabWidget"))
        if (auto *notebook = qobject_cast<QTabWidget *>(object))
            return new NotebookAccessible(notebook);
    return nullptr;
}

} // namespace

namespace NotebookAccessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace NotebookAccessibility

NotebookPage::NotebookPage(const QString &tab, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(tab);
}
