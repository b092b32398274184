/*
 * Draws group boxes itself and passes other elements on to a base style, except that a tab
 * widget's frame is clipped first. Painting asks subControlRect for the frame line and captionRect
 * for the gap, while sizeFromContents reserves the room that subControlRect later takes off for
 * the contents. These measures come from the option's font metrics and must change together, or
 * captions, lines and contents drift apart.
 */
#include "form/FrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

// The caption's distance from the frame's left edge, and the gap left around it in the line.
constexpr int CaptionLeft = 8;
constexpr int CaptionGap = 2;

} // namespace

// QProxyStyle takes ownership of its base, so it gets a fresh style of the same name and not the
// application's own object.
FrameStyle::FrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{ }

FrameStyle *FrameStyle::instance()
{
    // The QPointer turns null when the application deletes the style, so a later call makes a new
    // one and never returns a dangling pointer.
    static QPointer<FrameStyle> style;
    if (!style) {
        style = new FrameStyle;
        style->setParent(qApp);
    }
    return style;
}

int FrameStyle::frameLineTop(const QFontMetrics &metrics)
{
    return metrics.height() / 2;
}

QRect FrameStyle::captionRect(const QFontMetrics &metrics, const QString &caption)
{
    if (caption.isEmpty())
        return {};
    // A caption 40 pixels wide gives x 8 and width 44, so the gap covers pixels 8 to 51.
    return {CaptionLeft, 0, metrics.horizontalAdvance(caption) + 2 * CaptionGap, metrics.height()};
}

void FrameStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameTabWidget || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The painter draws within the notebook already, so the clip changes no pixel; clipped, Qt
    // draws the lines on this thread.
    painter->save();
    painter->setClipRect(widget ? widget->rect() : option->rect, Qt::IntersectClip);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->restore();
}

void FrameStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    // An etched line, dark over light, with a gap where the caption stands.
    const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
    const QRect caption = captionRect(box->fontMetrics, box->text);
    if (!caption.isEmpty())
        painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    const QPalette &palette = box->palette;
    painter->setPen(palette.color(QPalette::Dark));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width. In a frame
    // 100 wide the dark outline spans pixels 0 to 98 and the light one 1 to 99, so both stay
    // inside.
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(palette.color(QPalette::Light));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    // The clip leaves out the caption's rectangle, so it must go before the text is drawn there.
    painter->setClipping(false);
    if (!caption.isEmpty()) {
        drawItemText(painter, caption.adjusted(CaptionGap, 0, -CaptionGap, 0), Qt::AlignLeft | Qt::AlignTop, palette,
            box->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
}

QRect FrameStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect all = box->rect;
    switch (subControl) {
    case SC_GroupBoxFrame:
        return all.adjusted(0, frameLineTop(box->fontMetrics), 0, 0);
    case SC_GroupBoxLabel:
        return captionRect(box->fontMetrics, box->text);
    case SC_GroupBoxContents:
        // Two pixels clear the etched line at the sides and bottom; the caption's full height
        // clears it at the top.
        return all.adjusted(2, box->fontMetrics.height(), -2, -2);
    default:
        return {};
    }
}

QSize FrameStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (type != CT_GroupBox || !box)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The caption in the top edge and the frame's two lines on each side.
    const QRect caption = captionRect(box->fontMetrics, box->text);
    // QRect::right() is the last pixel inside, hence the 1: the 40-pixel caption needs 51 + 1 + 8
    // = 60.
    return {qMax(size.width() + 4, caption.right() + 1 + CaptionLeft), size.height() + box->fontMetrics.height() + 2};
}
