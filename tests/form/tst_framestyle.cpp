#include "form/FrameStyle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The threads of Qt's pool in this process, by the name Qt gives them, as the system lists them.
int pooledThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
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
        const int before = pooledThreads();
        const auto ours = notebook(FrameStyle::instance());
        QVERIFY(QTest::qWaitForWindowExposed(ours.get()));
        const QImage drawn = ours->grab().toImage();
        QCOMPARE(pooledThreads(), before);

        const auto plain = notebook(nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QCOMPARE(drawn, plain->grab().toImage());
    }
};

QTEST_MAIN(TestFrameStyle)
#include "tst_framestyle.moc"
