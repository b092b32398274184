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

#include <memory>

namespace {

XSession *session = nullptr;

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
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(textProperty(&w, "_NET_WM_NAME"), Caption);
        const QString visible = textProperty(&w, "_NET_WM_VISIBLE_NAME");
        QVERIFY2(visible.isEmpty() || visible == Caption, qPrintable(visible));

        QString dialogTitle, boxTitle;
        bool exposed = false;
        {
            ModalScript script;
            script.then([&](QWidget *dialog) {
                exposed = QTest::qWaitForWindowExposed(dialog);
                dialogTitle = textProperty(dialog, "_NET_WM_NAME");
                static_cast<QDialog *>(dialog)->reject();
            });
            QVERIFY(triggerAction(&w, QStringLiteral("N2")));
            QVERIFY(script.finished());
        }
        QCOMPARE(dialogTitle, QStringLiteral("Сохранить заявку в файл"));

        ModalScript boxScript;
        boxScript.then([&](QWidget *box) {
            exposed = exposed && QTest::qWaitForWindowExposed(box);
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
        QVERIFY(QTest::qWaitForWindowExposed(&w));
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
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QRect available = w.screen()->availableGeometry();
        QCOMPARE(w.screen()->geometry().size(), QSize(1366, 768));
        QTRY_VERIFY2(available.contains(w.frameGeometry()), qPrintable(QVariant(w.frameGeometry()).toString()));
        QTRY_COMPARE(w.frameGeometry().left(), TForm1::DesignedPosition.x());
        QTRY_COMPARE(w.frameGeometry().bottom(), available.bottom());
        if (session->hasWindowManager())
            QVERIFY2(w.frameGeometry().height() > w.geometry().height(), "the window manager drew no title bar");
        // Once shown and placed, the place is the user's: a move off the screen's edge, a moment
        // later, stays.
        QTest::qWait(300);
        w.move(400, 500);
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(400, 500));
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
            10000));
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
            10000);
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
