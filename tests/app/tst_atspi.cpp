#include "support/XSession.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

XSession *session = nullptr;

// How long the bus, the program and its replies may take, at most: long, as on a loaded machine;
// every wait ends as soon as what it waits for is there.
constexpr int Patience = 30000;

// An object on the accessibility bus: the connection that serves it and its path.
struct Ref
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Ref &ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Ref &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

// AT-SPI's roles that the tests look for.
enum AtSpiRole : uint { CheckBox = 7, List = 31, PageTab = 37 };

// States of AT-SPI's state set, by their bit numbers.
enum AtSpiState { Checked = 4, Selected = 23, Showing = 25 };

const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");

} // namespace

Q_DECLARE_METATYPE(Ref)

// The form as a screen reader reads it: the real program on an X server of its own, read from
// this process through the AT-SPI accessibility bus.
class TestAtSpi : public QObject
{
    Q_OBJECT

    QDBusConnection bus {QString()};
    Ref app;
    QList<QDBusMessage> stateChanges;

    QDBusMessage call(const Ref &object, const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
        message.setArguments(args);
        return bus.call(message, QDBus::Block, Patience);
    }

    QString name(const Ref &object)
    {
        const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), {Accessible, QStringLiteral("Name")});
        return reply.arguments().isEmpty() ? QString()
                                           : reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    QList<Ref> children(const Ref &object)
    {
        const QDBusMessage reply = call(object, Accessible, QStringLiteral("GetChildren"));
        QList<Ref> list;
        if (!reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> list;
        return list;
    }

    bool has(const Ref &object, AtSpiState state)
    {
        const QDBusMessage reply = call(object, Accessible, QStringLiteral("GetState"));
        QList<uint> bits;
        if (!reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> bits;
        const int word = int(state) / 32;
        return word < bits.size() && (bits.at(word) & (1u << (int(state) % 32)));
    }

    uint role(const Ref &object)
    {
        return call(object, Accessible, QStringLiteral("GetRole")).arguments().value(0).toUInt();
    }

    // The first object below `from`, breadth first, with this name (and role, when given).
    Ref find(const Ref &from, const QString &wanted, uint wantedRole = 0)
    {
        QList<Ref> queue {from};
        for (int seen = 0; !queue.isEmpty() && seen < 2000; ++seen) {
            const Ref next = queue.takeFirst();
            if (name(next) == wanted && (wantedRole == 0 || role(next) == wantedRole))
                return next;
            queue += children(next);
        }
        return {};
    }

private Q_SLOTS:
    void onStateChanged(const QDBusMessage &message) { stateChanges << message; }

    void initTestCase()
    {
        if (!session->running())
            QSKIP(qPrintable(QStringLiteral("no X server for this test: ") + session->reason()));
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (daemon.isEmpty() || !QFile::exists(launcher))
            QSKIP("no accessibility bus for this test: dbus-daemon or at-spi-bus-launcher is missing "
                  "(tools/install-deps installs dbus and at-spi2-core)");
        QByteArray address;
        if (!session->startClient(daemon,
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--print-address=1")},
                &address)
            || address.isEmpty())
            QSKIP("no accessibility bus for this test: a session bus could not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        QVERIFY(session->startClient(launcher, {QStringLiteral("--launch-immediately")}));

        // The accessibility bus, as a screen reader finds it.
        QDBusConnection sessionBus
            = QDBusConnection::connectToBus(QString::fromLatin1(address.trimmed()), QStringLiteral("session"));
        QString a11yAddress;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QDBusMessage reply
                    = sessionBus.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
                a11yAddress = reply.arguments().value(0).toString();
                return !a11yAddress.isEmpty();
            },
            Patience));
        bus = QDBusConnection::connectToBus(a11yAddress, QStringLiteral("a11y"));
        QVERIFY(bus.isConnected());
        qDBusRegisterMetaType<Ref>();
        qDBusRegisterMetaType<QList<Ref>>();
        // A screen reader asks for the state changes; the program sends only what is asked for.
        const QDBusMessage registered = call(
            {QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/registry"))},
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
            {QStringLiteral("object:state-changed"), QStringList(), QString()});
        QVERIFY2(registered.type() == QDBusMessage::ReplyMessage, qPrintable(registered.errorMessage()));
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QStringLiteral("StateChanged"), this, SLOT(onStateChanged(QDBusMessage))));

        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        QVERIFY(session->startClient(QStringLiteral(ZAYAVKA_PROGRAM), {}));
        const Ref registry {QStringLiteral("org.a11y.atspi.Registry"),
            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const Ref &candidate : children(registry)) {
                             if (name(candidate) == QLatin1String("zayavka")) {
                                 app = candidate;
                                 return true;
                             }
                         }
                         return false;
                     },
                     Patience),
            "the program never appeared on the accessibility bus");
        // The window with its controls is on the bus once the program has started.
        QVERIFY(QTest::qWaitFor([&] { return !find(app, QStringLiteral("Фамилия")).service.isEmpty(); }, Patience));
    }

    // A rubric on the hidden work page: a tick box, not ticked, not showing. Ticked as a screen
    // reader ticks it, it reports the change on the bus and is ticked.
    void checkListItemThroughTheBus()
    {
        const Ref list = find(app, QStringLiteral("Под какую рубрику подпадает тема вашего доклада?"), List);
        QVERIFY(!list.service.isEmpty());
        const QList<Ref> items = children(list);
        QCOMPARE(items.size(), 43);
        const Ref item = items.at(24);
        QCOMPARE(name(item), QStringLiteral("Психологическая защита"));
        QCOMPARE(role(item), uint(CheckBox));
        QVERIFY(!has(item, Checked));
        QVERIFY(!has(item, Showing));

        stateChanges.clear();
        const QDBusMessage done = call(item, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        QVERIFY2(done.type() == QDBusMessage::ReplyMessage, qPrintable(done.errorMessage()));
        QTRY_VERIFY_WITH_TIMEOUT(has(item, Checked), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QDBusMessage &m : std::as_const(stateChanges)) {
                    if (m.path() == item.path.path() && m.arguments().value(0).toString() == QLatin1String("checked")
                        && m.arguments().value(1).toInt() == 1)
                        return true;
                }
                return false;
            }(),
            Patience);
    }

    // The current tab is selected; the other tabs are not.
    void currentTabThroughTheBus()
    {
        const Ref current = find(app, QStringLiteral("О себе"), PageTab);
        const Ref other = find(app, QStringLiteral("Выступление/приезд"), PageTab);
        QVERIFY(!current.service.isEmpty() && !other.service.isEmpty());
        QVERIFY(has(current, Selected));
        QVERIFY(!has(other, Selected));
    }
};

int main(int argc, char *argv[])
{
    XSession x(QStringLiteral("1366x768"), false);
    session = &x;
    QCoreApplication app(argc, argv);
    TestAtSpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi.moc"
