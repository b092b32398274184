#include "form/FrameStyle.h"

#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The threads of this process, as the system lists them.
qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// A notebook of the window's size, with one page, laid out as on screen but not painted: it is
// shown nowhere, so that nothing draws it until it is painted into an image.
std::unique_ptr<QTabWidget> notebook(QStyle *style)
{
    auto tabs = std::make_unique<QTabWidget>();
    if (style)
        tabs->setStyle(style);
    tabs->addTab(new QWidget, QStringLiteral("О себе"));
    tabs->resize(632, 420);
    tabs->setAttribute(Qt::WA_DontShowOnScreen);
    tabs->show();
    return tabs;
}

QImage painted(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

class TestFrameStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A notebook's frame runs down the whole page. It is drawn on the window's thread, with no
    // thread started for it, and in the pixels the desktop style draws. The desktop style's own
    // frame, unclipped, is painted on threads that Qt's raster engine starts then: the count
    // sees them, or it could not see ours either. Nothing of this process has painted before.
    void notebookFrameOnTheWindowsThread()
    {
        if (!QDir(QStringLiteral("/proc/self/task")).exists())
            QSKIP("the system does not list a process's threads in /proc/self/task");
        const auto ours = notebook(FrameStyle::instance());
        const auto desktop = notebook(nullptr);
        const qsizetype before = threadCount();

        const QImage drawn = painted(*ours);
        QCOMPARE(threadCount(), before);

        const QImage unclipped = painted(*desktop);
        QVERIFY2(threadCount() > before, "painting the desktop style's frame started no thread the count sees");
        QCOMPARE(drawn, unclipped);
    }
};

QTEST_MAIN(TestFrameStyle)
#include "tst_framestyle.moc"
