#include "form/RadioGroup.h"

#include "form/FrameStyle.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QStyle>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int initialIndex, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    setStyle(FrameStyle::instance());
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, this);
        m_group->addButton(button, int(m_buttons.size()));
        m_buttons.append(button);
    }
    // The initial selection runs no click event: the connection comes after it.
    if (initialIndex >= 0 && initialIndex < m_buttons.size()) {
        m_buttons.at(initialIndex)->setChecked(true);
        m_index = initialIndex;
    }
    connect(m_group, &QButtonGroup::idToggled, this, &RadioGroup::onToggled);
    updateTabFocus();
    layoutButtons();
}

int RadioGroup::count() const
{
    return int(m_buttons.size());
}

int RadioGroup::itemIndex() const
{
    return m_index;
}

void RadioGroup::setItemIndex(int index)
{
    index = qBound(-1, index, count() - 1);
    if (index == m_index)
        return;
    if (index >= 0) {
        // The group clears the old button, then onToggled() takes the new index and clicks.
        m_buttons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its checked button.
    m_group->setExclusive(false);
    m_buttons.at(m_index)->setChecked(false);
    m_group->setExclusive(true);
    m_index = -1;
    updateTabFocus();
}

QRadioButton *RadioGroup::button(int index) const
{
    return m_buttons.value(index);
}

void RadioGroup::onToggled(int id, bool checked)
{
    if (!checked || id == m_index)
        return;
    m_index = id;
    updateTabFocus();
    Q_EMIT itemClicked();
}

void RadioGroup::updateTabFocus()
{
    // With nothing selected the first button takes the place, so that the keyboard can reach
    // the group; the focus selects nothing, the Space key or an arrow does.
    const int reached = m_index >= 0 ? m_index : 0;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setFocusPolicy(i == reached ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    layoutButtons();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutButtons();
}

void RadioGroup::layoutButtons()
{
    if (m_buttons.isEmpty())
        return;
    // One column between the caption and the bottom line; the rows share that height evenly and
    // the remainder is split above and below them. A row is never lower than a button's circle:
    // where the rows would be, they take some of the caption's height, below the frame line.
    const QFontMetrics metrics = fontMetrics();
    const int rows = int(m_buttons.size());
    const int indicator = m_buttons.constFirst()->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
    const int first = metrics.height();
    const int last = height() - 3; // the frame's inner edge at the bottom
    const int rowHeight = qMax(indicator, (last - first) / rows);
    int top = first + (last - first - rows * rowHeight) / 2;
    if (top < first)
        top = qMax(FrameStyle::frameLineTop(metrics) + 2, last - rows * rowHeight);
    for (int i = 0; i < rows; ++i)
        m_buttons.at(i)->setGeometry(8, top + i * rowHeight, width() - 10, rowHeight);
}
