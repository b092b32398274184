#include "support/AtSpiClient.h"
#include "support/CommitteeCopies.h"
#include "support/TestPaths.h"
#include "support/XSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace AtSpi;

namespace {

XSession *session = nullptr;

constexpr int Records = 10000;

} // namespace

// The organisers' table of 10,000 applications as a screen reader reads it: the real program on
// an X server of its own, read from this process through the AT-SPI accessibility bus.
class TestOrganisersAtSpi : public QObject, public AtSpiClient
{
    Q_OBJECT

    using AtSpiClient::children;

    QTemporaryDir dir;
    Ref app;
    Ref table;
    // The objects announced as focused, in order.
    QList<QString> focusEvents;

    int tableProperty(const char *property)
    {
        const QDBusMessage reply = call(table, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {QStringLiteral("org.a11y.atspi.Table"), QString::fromLatin1(property)});
        return reply.arguments().isEmpty() ? -1 : reply.arguments().first().value<QDBusVariant>().variant().toInt();
    }

private Q_SLOTS:
    void onFocus(const QDBusMessage &message) { focusEvents << message.path(); }

    void initTestCase()
    {
        // Where the packages are installed, a bus or a server that does not start fails the test.
        bool missing = false;
        const QString failure = startBus(*session, &missing);
        if (missing)
            QSKIP(qPrintable(failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("Focus"),
            this, SLOT(onFocus(QDBusMessage))));

        const QString folder = dir.filePath(QStringLiteral("records"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeCommitteeCopies(folder, Records));
        // The program's settings in the test's folder, not the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        QVERIFY(session->startClient(QStringLiteral(ZAYAVKA_ORGANISERS), {folder}));
        app = waitForApplication(QStringLiteral("zayavka-organisers"));
        QVERIFY2(!app.service.isEmpty(), "the program never appeared on the accessibility bus");
        QVERIFY(QTest::qWaitFor(
            [&] {
                table = find(app, QStringLiteral("Заявки"), Table);
                return !table.service.isEmpty();
            },
            Patience));
        QVERIFY(QTest::qWaitFor([&] { return tableProperty("NRows") == Records; }, Patience));
    }

    // A Down key in the table makes the next row's cell the one object announced as focused (the
    // record shown beside it announces nothing), and it says so: a reader finds it by the
    // announcement alone, with a few calls whatever the number of rows.
    void downInTheTable()
    {
        // The window opens in the table.
        QTRY_VERIFY_WITH_TIMEOUT(has(table, Focused), Patience);
        // The first Down makes the first row current; the one measured moves to the second.
        QVERIFY(sendKey(DownKeySym));
        QTRY_VERIFY_WITH_TIMEOUT(!focusEvents.isEmpty(), Patience);
        QTest::qWait(500);

        focusEvents.clear();
        calls = 0;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendKey(DownKeySym));
        const auto [spoken, announced, callsToAnnouncement] = readAnnouncements(table.service, focusEvents, clock);
        qInfo("Down in %d rows: the last announcement read after %lld ms and %d calls to the program", Records,
            announced, callsToAnnouncement);
        QVERIFY(announced >= 0);
        QCOMPARE(focusEvents.size(), 1);
        QVERIFY(!spoken.service.isEmpty());
        QCOMPARE(role(spoken), uint(TableCell));
        const QString text = name(spoken);
        QVERIFY2(text.startsWith(QStringLiteral("Фамилия1 ")), qPrintable(text));
        // What a reader asks of one announcement, a few times over at most: nothing that grows
        // with the rows (the key's own call and the reading of each announcement).
        QVERIFY2(callsToAnnouncement <= 1 + 12 * focusEvents.size(), qPrintable(QString::number(callsToAnnouncement)));
        QCOMPARE(tableProperty("NRows"), Records);
    }
};

int main(int argc, char *argv[])
{
    // A window manager makes the window active, as on a desktop, so that it takes keys.
    XSession x(QStringLiteral("1366x768"), true);
    session = &x;
    QCoreApplication app(argc, argv);
    TestOrganisersAtSpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_organisersatspi.moc"
