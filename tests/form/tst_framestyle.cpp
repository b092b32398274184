#include "form/FrameStyle.h"

#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The threads of this process, as the system counts them.
qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// A notebook of the window's size, with one page, laid out as on screen.
std::unique_ptr<QTabWidget> notebook(QStyle *style)
{
    auto tabs = std::make_unique<QTabWidget>();
    if (style)
        tabs->setStyle(style);
    tabs->addTab(new QWidget, QStringLiteral("О себе"));
    tabs->resize(632, 420);
    tabs->show();
    return tabs;
}

} // namespace

class TestFrameStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A notebook's frame runs down the whole page. It is drawn on the window's thread, with no
    // thread started for it, and in the pixels the desktop style draws. Nothing of this process
    // has painted before it.
    void notebookFrameOnTheWindowsThread()
    {
        if (!QDir(QStringLiteral("/proc/self/task")).exists())
            QSKIP("the system does not list a process's threads in /proc/self/task");
        const qsizetype before = threadCount();
        const auto ours = notebook(FrameStyle::instance());
        QVERIFY(QTest::qWaitForWindowExposed(ours.get()));
        const QImage drawn = ours->grab().toImage();
        QCOMPARE(threadCount(), before);

        const auto plain = notebook(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QCOMPARE(drawn, plain->grab().toImage());
    }
};

QTEST_MAIN(TestFrameStyle)
#include "tst_framestyle.moc"
