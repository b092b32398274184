#include "app/Application.h"
#include "app/ErrorDisplay.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "support/ModalRunner.h"
#include "support/XSession.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

XSession *session = nullptr;

// How long the window system may take to show, frame and place a window, at most: long, as on a
// loaded machine; the waits end as soon as it has.
constexpr int Patience = 20000;

// A check that may hold only after a while: waits until it holds, for Patience at most, then
// checks. Unlike QTRY_COMPARE, a failure costs that wait once, not three times.
#define EVENTUALLY_COMPARE(actual, expected)                                                                           \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, Patience));                          \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)
#define EVENTUALLY_VERIFY2(condition, message)                                                                         \
    do {                                                                                                               \
        static_cast<void>(QTest::qWaitFor([&] { return bool(condition); }, Patience));                                 \
        QVERIFY2(condition, message);                                                                                  \
    } while (false)
#define EVENTUALLY_VERIFY(condition) EVENTUALLY_VERIFY2(condition, "")

// A rectangle as x,y width×height, for a failure's message.
QByteArray shown(const QRect &r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8();
}

// A property of an X window as xprop prints it, e.g. `"..."`, and a text property unquoted.
QString xProperty(QWidget *window, const char *name)
{
    return XSession::windowProperty(window->winId(), name);
}

QString textProperty(QWidget *window, const char *name)
{
    return XSession::windowText(window->winId(), name);
}

// A panel along the screen's left and top edges, as a desktop's task bar: a dock window that
// reserves `left` and `top` pixels, which the window manager keeps out of the work area it reports
// and Qt out of the screen's available area.
class Panel
{
public:
    Panel(int left, int top)
        : m_left(left)
        , m_top(top)
    {
        if (left == 0 && top == 0)
            return;
        m_window.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
        m_window.setGeometry(0, 0, left > 0 ? left : 1366, top > 0 ? top : 768);
        // Left, right, top and bottom, then where each begins and ends along its edge.
        XSession::run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(m_window.winId()), QStringLiteral("-f"),
                QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"), QStringLiteral("-set"),
                QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                QStringLiteral("%1, 0, %2, 0, 0, 767, 0, 0, 0, 1365, 0, 0").arg(left).arg(top)});
        m_window.show();
    }

    // The screen's available area once the window manager has taken the panel in.
    bool reserved() const
    {
        return QTest::qWaitFor(
            [&] { return QGuiApplication::primaryScreen()->availableGeometry() == area(); }, Patience);
    }
    QRect area() const { return QRect(m_left, m_top, 1366 - m_left, 768 - m_top); }

    // The whole screen is available again once the panel has gone.
    ~Panel()
    {
        m_window.hide();
        if (!QTest::qWaitFor(
                [] { return QGuiApplication::primaryScreen()->availableGeometry() == QRect(0, 0, 1366, 768); },
                Patience))
            qWarning("the panel's area is still reserved");
    }

private:
    QWidget m_window;
    int m_left;
    int m_top;
};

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

    // The error box asks the window manager for a title bar with the close button alone: no
    // minimising and no maximising, and a size of its own. Openbox, which adds its minimise
    // button to any dialog whatever the window asks, still offers no maximising.
    void errorBoxAsksForTheCloseButtonAlone()
    {
        if (!session->hasWindowManager())
            QSKIP("openbox is not installed (tools/install-deps installs it): no title bar to look at");
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString hints, actions;
        ModalScript script;
        script.then([&](QWidget *box) {
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QTRY_VERIFY(!(actions = xProperty(box, "_NET_WM_ALLOWED_ACTIONS")).isEmpty());
            hints = xProperty(box, "_MOTIF_WM_HINTS");
            static_cast<QMessageBox *>(box)->accept();
        });
        ErrorDisplay::guard([&] { w.loadFrom(QStringLiteral("/nonexistent/x.zay")); }, &w);
        QVERIFY(script.finished());
        // Flags, functions, decorations: what the window allows and what it asks to be drawn.
        const QStringList fields = hints.split(QStringLiteral(", "));
        QVERIFY2(fields.size() >= 3, qPrintable(hints));
        bool ok = true;
        const uint flags = fields[0].toUInt(&ok, 16), functions = fields[1].toUInt(&ok, 16),
                   decorations = fields[2].toUInt(&ok, 16);
        enum : uint { FunctionsGiven = 1, DecorationsGiven = 2, All = 1 };
        enum : uint { FunctionMinimise = 0x8, FunctionMaximise = 0x10, FunctionClose = 0x20 };
        enum : uint { DecorationMinimise = 0x20, DecorationMaximise = 0x40 };
        QVERIFY2((flags & FunctionsGiven) && (flags & DecorationsGiven), qPrintable(hints));
        QVERIFY2(!(functions & (All | FunctionMinimise | FunctionMaximise)) && (functions & FunctionClose),
            qPrintable(hints));
        QVERIFY2(!(decorations & (All | DecorationMinimise | DecorationMaximise)), qPrintable(hints));
        QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")), qPrintable(actions));
    }

    // Keys from the X server's keyboard, as the window manager passes them on: Alt pressed and
    // released alone, and F10, highlight "Файл" without opening it; Alt with a letter types
    // nothing in the field.
    void menuBarAndAltFromTheKeyboard()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (tools/install-deps installs it): no keys to press");
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus(Qt::TabFocusReason);
        auto key = [](const char *name) {
            XSession::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(name)});
        };
        for (const char *name : {"alt", "F10"}) {
            key(name);
            QTRY_VERIFY2(w.menuBar()->activeAction() == w.N1->menuAction(), name);
            QVERIFY(!w.N1->isVisible());
            key(name);
            QTRY_COMPARE(QApplication::focusWidget(), w.Edit1);
            QCOMPARE(w.menuBar()->activeAction(), nullptr);
        }
        key("End");
        key("alt+f");
        key("alt+a");
        key("b");
        QTRY_COMPARE(w.Edit1->text(), QStringLiteral("Ивановb"));
        QCOMPARE(w.menuBar()->activeAction(), nullptr);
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
    // moved up just enough, frame and title bar included, and keeps its designed left edge. With
    // panels on the screen's left or top edge the work area does not begin at 0,0: the window is
    // placed within it all the same. A window that starts maximised stays as the window manager
    // maximised it, one that starts minimised stays so, and once back in the normal state, however
    // late, either takes its place like any other. Once placed, the place is the user's: the
    // window stops looking at it, and a move off the work area's edge stays.
    void windowWithinTheWorkArea_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("whole screen") << 0 << 0 << Qt::WindowNoState;
        QTest::newRow("panel on the left") << 400 << 0 << Qt::WindowNoState;
        QTest::newRow("panel at the top") << 0 << 30 << Qt::WindowNoState;
        QTest::newRow("maximised") << 0 << 0 << Qt::WindowMaximized;
        QTest::newRow("maximised, panels on the left and at the top") << 400 << 30 << Qt::WindowMaximized;
        QTest::newRow("minimised, panel on the left") << 400 << 0 << Qt::WindowMinimized;
    }
    void windowWithinTheWorkArea()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(Qt::WindowState, state);
        if (!session->hasWindowManager() && (left > 0 || top > 0 || state != Qt::WindowNoState))
            QSKIP("openbox is not installed (tools/install-deps installs it): no work area and no maximising");
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        Panel panel(left, top);
        QVERIFY(panel.reserved());
        const QRect available = panel.area();

        TForm1 w;
        const QSize normalSize = w.size();
        w.setWindowState(state);
        w.show();
        if (state == Qt::WindowMaximized) {
            EVENTUALLY_COMPARE(w.frameGeometry(), available);
        } else if (state == Qt::WindowMinimized) {
            EVENTUALLY_VERIFY(XSession::run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("WM_STATE")})
                                  .contains(QLatin1String("Iconic")));
        }
        if (state != Qt::WindowNoState) {
            // Left so for as long as the window would look at its place.
            EVENTUALLY_VERIFY(!w.findChild<QTimer *>());
            QCOMPARE(w.windowState(), state);
            if (state == Qt::WindowMaximized)
                QCOMPARE(w.frameGeometry(), available);
            w.showNormal();
        }
        // The window manager frames the window some time after it shows, and gives an un-maximised
        // window its normal size back some time after that: the place counts once the window has
        // both.
        EVENTUALLY_VERIFY2(w.size() == normalSize, shown(w.geometry()).constData());
        if (session->hasWindowManager())
            EVENTUALLY_VERIFY2(
                w.frameGeometry().height() > w.geometry().height(), "the window manager drew no title bar");
        auto place
            = [&] { return TForm1::placeWithin(QRect(TForm1::DesignedPosition, w.frameGeometry().size()), available); };
        EVENTUALLY_COMPARE(w.frameGeometry().topLeft(), place());
        QVERIFY2(available.contains(w.frameGeometry()), shown(w.frameGeometry()).constData());
        QCOMPARE(w.frameGeometry().bottom(), available.bottom());
        QCOMPARE(w.frameGeometry().left(), qMax(available.left(), TForm1::DesignedPosition.x()));

        EVENTUALLY_VERIFY(!w.findChild<QTimer *>());
        w.move(200, 500);
        EVENTUALLY_COMPARE(w.frameGeometry().topLeft(), QPoint(200, 500));
        QTest::qWait(200);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(200, 500));
    }

    // The program itself at twice the size, as on a dense screen set to 2: the window cannot fit
    // in 1366 × 768 at all, and its title bar stays within the work area, at its top left.
    void scaledWindowKeepsItsTitleBarOnScreen_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("whole screen") << 0 << 0;
        QTest::newRow("panels on the left and at the top") << 400 << 30;
    }
    void scaledWindowKeepsItsTitleBarOnScreen()
    {
        if (!session->hasWindowManager())
            QSKIP("openbox is not installed (tools/install-deps installs it): no title bar to look at");
        QFETCH(int, left);
        QFETCH(int, top);
        Panel panel(left, top);
        QVERIFY(panel.reserved());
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
                return frame.top() == top;
            },
            Patience);
        QVERIFY2(placed, qPrintable(seen));
        QVERIFY2(frame.height() > 768, shown(frame).constData());
        QVERIFY2(frame.left() >= left && frame.left() <= 1366 - 640, shown(frame).constData());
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
