#include "organisers/OrganisersWindow.h"
#include "support/TestPaths.h"
#include "support/XSession.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

XSession *session = nullptr;

// A text property of an X window as xprop prints it, unquoted.
QString textProperty(QWidget *window, const char *name)
{
    return XSession::windowText(window->winId(), name);
}

} // namespace

// The organisers' window on a real X server of 1366 x 768 with a window manager: the title the
// manager shows, and the whole window on the screen, the pages at their designed size.
class TestOrganisersDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!session->running())
            QSKIP(qPrintable(QStringLiteral("no X server for this test: ") + session->reason()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void titleAndPlace()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        OrganisersWindow w(&settings);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(textProperty(&w, "_NET_WM_NAME"), QStringLiteral("Заявки конференции"));
        const QString folder = QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/export/committee");
        QSignalSpy read(&w, &OrganisersWindow::folderRead);
        w.openFolder(folder);
        QVERIFY(read.wait(10000));
        QTRY_COMPARE(textProperty(&w, "_NET_WM_NAME"), folder + QStringLiteral(" - Заявки конференции"));

        // The frame within the screen once the manager has placed it.
        const QRect screen = w.screen()->geometry();
        QTRY_VERIFY_WITH_TIMEOUT(screen.contains(w.frameGeometry()), 5000);
        QVERIFY2(w.frameGeometry().height() <= 768, qPrintable(QVariant(w.frameGeometry()).toString()));
        QWidget *pages = w.findChild<QWidget *>(QStringLiteral("TabbedNotebook1"));
        QVERIFY(pages->width() >= 632 && pages->height() >= 394);
        QVERIFY(screen.contains(QRect(pages->mapToGlobal(QPoint(0, 0)), pages->size())));
    }
};

int main(int argc, char *argv[])
{
    XSession x(QStringLiteral("1366x768"), true);
    session = &x;
    QApplication app(argc, argv);
    TestOrganisersDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_organisersdesktop.moc"
