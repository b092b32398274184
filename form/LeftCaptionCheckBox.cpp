#include "form/LeftCaptionCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

LeftCaptionCheckBox::LeftCaptionCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{ }

void LeftCaptionCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    // The style's mirrored layout gives the box's place at the right and the caption's area to
    // its left; the caption itself is drawn left to right, so its brackets stay as written.
    QStyleOptionButton mirrored = option;
    mirrored.direction = Qt::RightToLeft;
    QStyleOptionButton box = option;
    box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &mirrored, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &mirrored, this);
    painter.drawControl(QStyle::CE_CheckBoxLabel, label);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect
            = style()
                  ->itemTextRect(fontMetrics(), label.rect, Qt::AlignLeft | Qt::AlignVCenter, isEnabled(), text())
                  .adjusted(-1, 0, 1, 0)
                  .intersected(label.rect);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool LeftCaptionCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
