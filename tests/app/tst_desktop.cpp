#include "app/Application.h"
#include "app/ErrorDisplay.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "support/ModalRunner.h"
#include "support/XSession.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

XSession *session = nullptr;

// How long the window system may take to show, frame and place a window, at most: long, as on a
// loaded machine; the waits end as soon as it has.
constexpr int Patience = 20000;

// A property of an X window as xprop prints it, e.g. `_NET_WM_NAME(UTF8_STRING) = "..."`.
QString xProperty(QWidget *window, const char *name)
{
    const QString out = XSession::run(
        QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(name)});
    const qsizetype eq = out.indexOf(u'=');
    return eq < 0 ? QString() : out.mid(eq + 1).trimmed();
}

// A text property's value, unquoted.
QString textProperty(QWidget *window, const char *name)
{
    QString value = xProperty(window, name);
    if (value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value;
}

const QString Caption = QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002");

} // namespace

// The window on a real X server of 1366 × 768, the commonest laptop screen, with a window
// manager: the title it shows, and where the window lies.
class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!session->running())
            QSKIP(qPrintable(QStringLiteral("no X server for this test: ") + session->reason()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Application::setUp(*qApp);
    }

    // The window manager shows the caption exactly as designed: no application name after it.
    // The file dialogs and the error box show their own titles alone too.
    void titlesAsTheWindowManagerShowsThem()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Patience));
        QCOMPARE(textProperty(&w, "_NET_WM_NAME"), Caption);
        const QString visible = textProperty(&w, "_NET_WM_VISIBLE_NAME");
        QVERIFY2(visible.isEmpty() || visible == Caption, qPrintable(visible));

        QString dialogTitle, boxTitle;
        bool exposed = false;
        {
            ModalScript script;
            script.then([&](QWidget *dialog) {
                exposed = QTest::qWaitForWindowExposed(dialog, Patience);
                dialogTitle = textProperty(dialog, "_NET_WM_NAME");
                static_cast<QDialog *>(dialog)->reject();
            });
            QVERIFY(triggerAction(&w, QStringLiteral("N2")));
            QVERIFY(script.finished());
        }
        QCOMPARE(dialogTitle, QStringLiteral("Сохранить заявку в файл"));

        ModalScript boxScript;
        boxScript.then([&](QWidget *box) {
            exposed = exposed && QTest::qWaitForWindowExposed(box, Patience);
            boxTitle = textProperty(box, "_NET_WM_NAME");
            static_cast<QMessageBox *>(box)->accept();
        });
        ErrorDisplay::guard([&] { w.loadFrom(QStringLiteral("/nonexistent/x.zay")); }, &w);
        QVERIFY(boxScript.finished());
        QCOMPARE(boxTitle, Application::title());
        QVERIFY(exposed);
    }

    // The window class is the one the desktop entry names, so that the desktop puts the window
    // under the entry's name and icon.
    void windowClassIsTheDesktopEntrys()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Patience));
        const QString wmClass = xProperty(&w, "WM_CLASS");
        QSettings entry(
            QStringLiteral(ZAYAVKA_SOURCE_DIR "/packaging/org.example.zayavka.desktop"), QSettings::IniFormat);
        const QString startupClass = entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
        QVERIFY(!startupClass.isEmpty());
        QVERIFY2(wmClass.endsWith(u'"' + startupClass + u'"'), qPrintable(wmClass));
    }

    // On 1366 × 768 the designed place would put the window's lower part below the screen: it is
    // moved up just enough, frame and title bar included, and keeps its designed left edge.
    void windowWithinTheScreen()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w, Patience));
        const QRect available = w.screen()->availableGeometry();
        QCOMPARE(w.screen()->geometry().size(), QSize(1366, 768));
        // The window manager frames the window some time after it shows: the place counts once the
        // frame is there.
        if (session->hasWindowManager())
            QTRY_VERIFY2_WITH_TIMEOUT(
                w.frameGeometry().height() > w.geometry().height(), "the window manager drew no title bar", Patience);
        QTRY_VERIFY2_WITH_TIMEOUT(
            available.contains(w.frameGeometry()), qPrintable(QVariant(w.frameGeometry()).toString()), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().left(), TForm1::DesignedPosition.x(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().bottom(), available.bottom(), Patience);
        // Once placed, the place is the user's: the window stops looking at it, and a move off the
        // screen's edge stays.
        QTRY_VERIFY_WITH_TIMEOUT(!w.findChild<QTimer *>(), Patience);
        w.move(400, 500);
        QTRY_COMPARE_WITH_TIMEOUT(w.frameGeometry().topLeft(), QPoint(400, 500), Patience);
        QTest::qWait(200);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(400, 500));
    }

    // The program itself at twice the size, as on a dense screen set to 2: the window cannot fit
    // in 1366 × 768 at all, and its title bar stays on the screen, at its top left.
    void scaledWindowKeepsItsTitleBarOnScreen()
    {
        if (!session->hasWindowManager())
            QSKIP("openbox is not installed (tools/install-deps installs it): no title bar to look at");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZAYAVKA_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
        });
        // The program's window, found by its title, and where the server has it.
        QString id;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QString tree
                    = XSession::run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
                const QRegularExpressionMatch m
                    = QRegularExpression(QStringLiteral("(0x[0-9a-f]+) \"") + QRegularExpression::escape(Caption))
                          .match(tree);
                id = m.captured(1);
                return !id.isEmpty();
            },
            Patience));
        QRect frame;
        QString seen;
        const bool placed = QTest::qWaitFor(
            [&] {
                const QString info = XSession::run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
                const QString extents = XSession::run(
                    QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
                const QRegularExpressionMatch e
                    = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
                auto number = [&](const char *key) {
                    return QRegularExpression(QLatin1String(key) + QStringLiteral(":\\s+(-?\\d+)"))
                        .match(info)
                        .captured(1)
                        .toInt();
                };
                seen = extents + info;
                if (!e.hasMatch())
                    return false;
                frame = QRect(number("Absolute upper-left X") - e.captured(1).toInt(),
                    number("Absolute upper-left Y") - e.captured(3).toInt(),
                    number("Width") + e.captured(1).toInt() + e.captured(2).toInt(),
                    number("Height") + e.captured(3).toInt() + e.captured(4).toInt());
                return frame.top() == 0;
            },
            Patience);
        QVERIFY2(placed, qPrintable(seen));
        QVERIFY2(frame.height() > 768, qPrintable(QVariant(frame).toString()));
        QVERIFY(frame.left() >= 0 && frame.left() <= 1366 - 640);
    }
};

int main(int argc, char *argv[])
{
    XSession x(QStringLiteral("1366x768"), true);
    session = &x;
    QApplication app(argc, argv);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
