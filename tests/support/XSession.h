#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A private X server for one test executable: Xvfb on a free display with a cookie of its own,
// and a small window manager on it, so that titles, frames and places are the window system's.
// Start it before QApplication: it points DISPLAY and XAUTHORITY at itself and picks Qt's xcb
// platform. When Xvfb is missing or cannot start, reason() says why and nothing is changed.
class XSession
{
public:
    // The screen's size, e.g. "1366x768"; withWindowManager starts openbox when it is installed.
    XSession(const QString &screen, bool withWindowManager);
    ~XSession();

    bool running() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    bool hasWindowManager() const { return m_wm > 0; }
    QString display() const { return m_display; }

    // Runs an X client of the session (xprop and the like) and returns its standard output.
    static QString run(const QString &program, const QStringList &arguments);
    // A property of an X window as xprop prints it after "=", e.g. `"..."` for _NET_WM_NAME.
    static QString windowProperty(quintptr window, const char *name);
    // A text property's value, unquoted.
    static QString windowText(quintptr window, const char *name);

    // Starts a program of the session in the background, such as a bus or the program under
    // test; its output is discarded but for its first line, which goes to `firstLine` when asked
    // for. It is stopped with the session, the last started first. Returns 0 when it failed.
    pid_t startClient(const QString &program, const QStringList &arguments, QByteArray *firstLine = nullptr);

private:
    // Whether the window manager frames a window mapped now.
    bool windowManagerFrames();

    QList<pid_t> m_clients;
    pid_t m_server = 0;
    pid_t m_wm = 0;
    QString m_display;
    QString m_authFile;
    QString m_reason;
};
