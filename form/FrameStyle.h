#pragma once

#include <QProxyStyle>

// How the questionnaire's frames are drawn: the frame line runs through the middle of the
// caption, which stands in the top edge 8 pixels from the left, in the frame's own font. The
// controls inside a frame are placed for that line; a style that draws the line below the
// caption would run it through the first row of controls.
//
// A notebook's frame is the desktop style's own, drawn with a clip to the notebook: Qt's raster
// engine hands the unclipped lines of a frame a page tall to its thread pool and waits for the
// threads, which costs the first frame more than the whole frame does on the window's thread.
class FrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The one instance, owned by the application; set on each frame and notebook (a style set
    // on a widget does not pass to its children).
    static FrameStyle *instance();

    // Where the frame line runs, from the frame's top, for a frame in this font; the caption's
    // rectangle, empty for a frame without a caption.
    static int frameLineTop(const QFontMetrics &metrics);
    static QRect captionRect(const QFontMetrics &metrics, const QString &caption);

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
        const QWidget *widget) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override;

private:
    FrameStyle();
};
