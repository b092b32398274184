#include "form/CheckListBox.h"

#include "form/CheckListAccessible.h"
#include "record/Errors.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// What the style leaves on either side of an item's text.
constexpr int TextMargins = 6;

// Draws a row as a tick strip followed by the text; the selection covers only the text. Ticks
// change in CheckListBox itself, on the press, so the delegate handles no input.
class CheckListDelegate : public QStyledItemDelegate
{
public:
    explicit CheckListDelegate(CheckListBox *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget->style();

        const QRect strip = m_list->tickStrip(opt.rect);
        QStyleOptionViewItem tick = opt;
        // A pixel clear above and below, so that the boxes of neighbouring rows do not touch.
        const int side = qMin(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget), strip.height() - 2);
        tick.rect = QRect(0, 0, side, side);
        tick.rect.moveCenter(strip.center());
        tick.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_Selected | QStyle::State_HasFocus);
        tick.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, widget);

        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.rect.setLeft(strip.right() + 1);
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CheckListBox::ItemHeight};
    }

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

    // An item whose text is cut in its column shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = option.rect.width() - m_list->tickStrip(option.rect).width() - TextMargins;
        if (option.fontMetrics.horizontalAdvance(text) > room)
            QToolTip::showText(event->globalPos(), text, view, option.rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    CheckListBox *m_list;
};

QAccessibleInterface *accessibleFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String(CheckListBox::staticMetaObject.className()))
        if (auto *list = qobject_cast<CheckListBox *>(object))
            return new CheckListAccessible(list);
    return nullptr;
}

} // namespace

CheckListBox::CheckListBox(const QStringList &items, int columns, QWidget *parent)
    : QListWidget(parent)
    , m_columns(columns)
{
    // Qt asks the factory for the interface of every check-list box; installing it once is enough.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    CheckListAccessible::followFocus(this);
    setItemDelegate(new CheckListDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setUniformItemSizes(true);
    if (columns > 0) {
        // Items run down a column and continue at the top of the next; overflow scrolls sideways.
        setFlow(TopToBottom);
        setWrapping(true);
        setResizeMode(Adjust);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        addItem(item);
    }
    // Every change of a tick, by the user or by the program, reaches assistive technology.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!QAccessible::isActive())
            return;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(this);
        QAccessibleInterface *child = list ? list->child(row(item)) : nullptr;
        if (!child)
            return;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(child, changed);
        QAccessible::updateAccessibility(&event);
    });
}

int CheckListBox::columnWidth(int width, int columns)
{
    return (width + columns - 3) / columns;
}

QRect CheckListBox::tickStrip(const QRect &itemRect) const
{
    const int width = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 2;
    return {itemRect.left(), itemRect.top(), qMin(width, itemRect.width()), itemRect.height()};
}

QListWidgetItem *CheckListBox::existingItem(int i) const
{
    QListWidgetItem *it = item(i);
    if (!it)
        throw PlatformError(Messages::listIndexOutOfBounds(i));
    return it;
}

bool CheckListBox::checked(int i) const
{
    return existingItem(i)->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int i, bool ticked)
{
    existingItem(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString CheckListBox::itemText(int i) const
{
    return existingItem(i)->text();
}

void CheckListBox::toggle(QListWidgetItem *item)
{
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool CheckListBox::fitsInColumns() const
{
    if (m_columns <= 0)
        return false;
    const int rows = qMax(1, (height() - 2 * frameWidth()) / ItemHeight);
    return (count() + rows - 1) / rows <= m_columns;
}

void CheckListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A list whose items fit in its columns never scrolls: its last column may be a few pixels
    // narrower than the others, and there is no scroll bar to bring the first back. A click
    // leaves any list where it is, so that the next click lands where it was aimed.
    if (m_pressing || fitsInColumns())
        return;
    QListWidget::scrollTo(index, hint);
}

void CheckListBox::mousePressEvent(QMouseEvent *event)
{
    // The press selects the item first, as any press does, then a press in the strip ticks.
    m_pressing = true;
    QListWidget::mousePressEvent(event);
    m_pressing = false;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    QListWidgetItem *hit = itemAt(pos);
    if (hit && tickStrip(visualItemRect(hit)).contains(pos))
        toggle(hit);
}

void CheckListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives as this event; it is a press like the first.
    mousePressEvent(event);
}

void CheckListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // The item with the focus frame, selected or not: Tab makes the first item current
        // without selecting it.
        if (QListWidgetItem *current = currentItem()) {
            setCurrentItem(current);
            toggle(current);
        }
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CheckListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (m_columns > 0) {
        setGridSize(QSize(columnWidth(width(), m_columns), ItemHeight));
        // Items that fit in the designed columns show without a scroll bar. Left to itself the
        // view may keep a bar it showed at an earlier size, lose a row to it and then need it.
        setHorizontalScrollBarPolicy(fitsInColumns() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
}
