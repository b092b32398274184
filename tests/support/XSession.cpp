#include "support/XSession.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t spawn(const QString &program, const QStringList &arguments, int outputPipe = -1)
{
    const QByteArray path = QFile::encodeName(program);
    QList<QByteArray> args {path};
    for (const QString &a : arguments)
        args << a.toLocal8Bit();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Ends with the test however the test ends: a check that stops it at start, a crash, a
        // timeout's kill.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        std::vector<char *> argv;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The server's and the manager's own chatter stays out of the test's output.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(outputPipe >= 0 ? outputPipe : null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(path.constData(), argv.data());
        _exit(127);
    }
    return pid;
}

// Also reaps a child that has ended. Later calls then get -1 from waitpid, so the answer stays
// false.
bool alive(pid_t pid)
{
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

void stop(pid_t pid)
{
    // kill() with 0 or -1 would signal a whole group of processes instead of one child.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // Gives the child about one second (50 x 20 ms) to end by itself.
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        QThread::msleep(20);
    // Zero means still running; a child reaped in the loop gives -1 here and gets no SIGKILL.
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace

XSession::XSession(const QString &screen, bool withWindowManager)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xauth = QStandardPaths::findExecutable(QStringLiteral("xauth"));
    if (xvfb.isEmpty() || xauth.isEmpty()) {
        m_reason = QStringLiteral("Xvfb or xauth is not installed (tools/install-deps installs xvfb and xauth)");
        return;
    }
    // A display number that no server holds, and a cookie that only this session knows.
    int number = 100 + int(getpid() % 800);
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
        || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    m_display = QStringLiteral(":%1").arg(number);
    m_authFile = QDir::temp().filePath(QStringLiteral("zayavka-xauth-%1").arg(getpid()));
    QFile::remove(m_authFile);
    QByteArray cookie;
    for (int i = 0; i < 16; ++i)
        cookie.append(char(QRandomGenerator::system()->bounded(256)));
    QProcess add;
    add.start(xauth,
        {QStringLiteral("-q"), QStringLiteral("-f"), m_authFile, QStringLiteral("add"), m_display,
            QStringLiteral("MIT-MAGIC-COOKIE-1"), QString::fromLatin1(cookie.toHex())});
    if (!add.waitForFinished(5000) || add.exitCode() != 0) {
        m_reason = QStringLiteral("xauth could not write a cookie for the test's X server");
        return;
    }
    m_server = spawn(xvfb,
        {m_display, QStringLiteral("-auth"), m_authFile, QStringLiteral("-screen"), QStringLiteral("0"),
            screen + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-dpi"),
            QStringLiteral("96")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    for (int i = 0; i < 250 && alive(m_server) && !QFile::exists(socket); ++i)
        QThread::msleep(20);
    if (!alive(m_server) || !QFile::exists(socket)) {
        stop(m_server);
        m_server = 0;
        m_reason = QStringLiteral("Xvfb could not start on %1").arg(m_display);
        return;
    }
    qputenv("DISPLAY", m_display.toLocal8Bit());
    qputenv("XAUTHORITY", QFile::encodeName(m_authFile));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    // No session bus unless a test starts one of its own: Qt on X11 would look for the
    // accessibility bus on the user's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    // The socket comes before the server answers: wait for its root window.
    for (int i = 0; i < 250
         && run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-len"), QStringLiteral("1")})
                .isEmpty();
         ++i)
        QThread::msleep(20);

    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    for (int attempt = 0; withWindowManager && !openbox.isEmpty() && attempt < 3 && m_wm == 0; ++attempt) {
        m_wm = spawn(openbox, {QStringLiteral("--sm-disable")});
        // The manager is ready once it names itself on the root window.
        bool ready = false;
        for (int i = 0; i < 500 && alive(m_wm) && !ready; ++i) {
            ready = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QLatin1String("window id"));
            if (!ready)
                QThread::msleep(20);
        }
        if (!ready) {
            stop(m_wm);
            m_wm = 0;
        }
    }
    if (m_wm > 0 && !windowManagerFrames()) {
        stop(m_wm);
        m_wm = 0;
    }
}

bool XSession::windowManagerFrames()
{
    // The manager names itself before it handles windows, and a window mapped in between may never
    // be managed: it is ready once it has put a window of a client of its own in its list. The
    // client is started again while the manager lets one slip.
    const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
    if (xmessage.isEmpty())
        return true;
    auto managed = [] {
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
            .contains(QLatin1String("0x"));
    };
    bool framed = false;
    for (int attempt = 0; attempt < 5 && !framed && alive(m_wm); ++attempt) {
        const pid_t probe
            = spawn(xmessage, {QStringLiteral("-geometry"), QStringLiteral("+0+0"), QStringLiteral("ready?")});
        for (int i = 0; i < 250 && alive(probe) && !(framed = managed()); ++i)
            QThread::msleep(20);
        stop(probe);
    }
    // Gone again before the tests' windows come.
    for (int i = 0; i < 250 && managed(); ++i)
        QThread::msleep(20);
    return framed;
}

// With firstLine, this blocks until the client writes a newline or its output closes; there is no
// timeout.
pid_t XSession::startClient(const QString &program, const QStringList &arguments, QByteArray *firstLine)
{
    int fds[2] = {-1, -1};
    if (firstLine && pipe(fds) != 0)
        return 0;
    const pid_t pid = spawn(program, arguments, fds[1]);
    if (firstLine) {
        // The parent must drop its own write end, or read() would never see the end of the output.
        close(fds[1]);
        firstLine->clear();
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            firstLine->append(c);
        close(fds[0]);
    }
    if (pid > 0)
        m_clients.append(pid);
    return pid > 0 && alive(pid) ? pid : 0;
}

XSession::~XSession()
{
    // Clients go before the manager and the server, so they still have a display while they shut
    // down.
    while (!m_clients.isEmpty())
        stop(m_clients.takeLast());
    stop(m_wm);
    stop(m_server);
    if (!m_authFile.isEmpty())
        QFile::remove(m_authFile);
}

QString XSession::windowProperty(quintptr window, const char *name)
{
    const QString out
        = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)});
    const qsizetype eq = out.indexOf(u'=');
    return eq < 0 ? QString() : out.mid(eq + 1).trimmed();
}

QString XSession::windowText(quintptr window, const char *name)
{
    QString value = windowProperty(window, name);
    if (value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value;
}

QString XSession::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // False on a timeout and also when the program cannot start. The constructor's polling takes
    // the empty result as "not ready yet".
    if (!process.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
