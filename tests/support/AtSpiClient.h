#pragma once

// A screen reader's side of the AT-SPI accessibility bus, for tests that read a program as one
// does: the session and accessibility buses started on an X server of the test's own, calls on
// the program's objects counted, and what a reader asks of an object announced as focused.
#include "support/XSession.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace AtSpi {

// How long the bus, the program and its replies may take, at most: long, as on a loaded machine;
// every wait ends as soon as what it waits for is there.
inline constexpr int Patience = 30000;

// An object on the accessibility bus: the connection that serves it and its path.
struct Ref
{
    QString service;
    QDBusObjectPath path;
};

inline QDBusArgument &operator<<(QDBusArgument &argument, const Ref &ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, Ref &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

} // namespace AtSpi

Q_DECLARE_METATYPE(AtSpi::Ref)

namespace AtSpi {

// AT-SPI's roles that the tests look for.
enum AtSpiRole : uint { CheckBox = 7, List = 31, PageTab = 37, Panel = 39, Table = 55, TableCell = 56, Text = 61 };

// States of AT-SPI's state set, by their bit numbers.
enum AtSpiState { Checked = 4, Focused = 12, Selected = 23, Showing = 25 };

// Keys, as a screen reader sends them: by their key symbols through the registry; Ctrl held
// by locking its modifier bit meanwhile.
inline constexpr uint TabKeySym = 0xff09;
inline constexpr uint DownKeySym = 0xff54;
inline constexpr uint KeySym = 3;
inline constexpr uint LockModifiers = 5;
inline constexpr uint UnlockModifiers = 6;
inline constexpr int ControlMask = 1 << 2;

// AT-SPI's relation "labelled by".
inline constexpr uint LabelledBy = 2;

inline const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");

// The calls a screen reader makes, each counted in `calls`.
class Client
{
public:
    // Starts a session bus and the accessibility bus on the session's X server and connects to
    // it as a screen reader, asking for state changes. Returns why it could not, "" when it did;
    // `missing` is set when the programs for it are not installed (an X server that is installed
    // and did not start, or a bus that did not, is a failure).
    QString startBus(XSession &session, bool *missing)
    {
        if (!session.running()) {
            *missing = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
            return (*missing ? QStringLiteral("no X server for this test: ")
                             : QStringLiteral("the X server did not start: "))
                + session.reason();
        }
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (daemon.isEmpty() || !QFile::exists(launcher)) {
            *missing = true;
            return QStringLiteral("no accessibility bus for this test: dbus-daemon or at-spi-bus-launcher is missing "
                                  "(tools/install-deps installs dbus and at-spi2-core)");
        }
        QByteArray address;
        if (!session.startClient(daemon,
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--print-address=1")},
                &address)
            || address.isEmpty())
            return QStringLiteral("a session bus could not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        if (!session.startClient(launcher, {QStringLiteral("--launch-immediately")}))
            return QStringLiteral("the accessibility bus launcher could not start");

        // The accessibility bus, as a screen reader finds it.
        QDBusConnection sessionBus
            = QDBusConnection::connectToBus(QString::fromLatin1(address.trimmed()), QStringLiteral("session"));
        QString a11yAddress;
        if (!QTest::qWaitFor(
                [&] {
                    const QDBusMessage reply = sessionBus.call(
                        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
                    a11yAddress = reply.arguments().value(0).toString();
                    return !a11yAddress.isEmpty();
                },
                Patience))
            return QStringLiteral("the accessibility bus never told its address");
        bus = QDBusConnection::connectToBus(a11yAddress, QStringLiteral("a11y"));
        if (!bus.isConnected())
            return QStringLiteral("the accessibility bus could not be reached");
        qDBusRegisterMetaType<Ref>();
        qDBusRegisterMetaType<QList<Ref>>();
        // A screen reader asks for the state changes; the program sends only what is asked for.
        const QDBusMessage registered = call(
            {QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/registry"))},
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
            {QStringLiteral("object:state-changed"), QStringList(), QString()});
        if (registered.type() != QDBusMessage::ReplyMessage)
            return registered.errorMessage();
        return {};
    }

    // The application of this name on the bus, once it is there; an empty one otherwise.
    Ref waitForApplication(const QString &wanted)
    {
        const Ref registry {QStringLiteral("org.a11y.atspi.Registry"),
            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        Ref found;
        (void)QTest::qWaitFor(
            [&] {
                for (const Ref &candidate : children(registry)) {
                    if (name(candidate) == wanted) {
                        found = candidate;
                        return true;
                    }
                }
                return false;
            },
            Patience);
        return found;
    }

    QDBusConnection bus {QString()};
    // The calls made on the program's objects.
    int calls = 0;

    QDBusMessage call(const Ref &object, const QString &interface, const QString &method, const QVariantList &args = {})
    {
        ++calls;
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

    Ref parentOf(const Ref &object)
    {
        const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), {Accessible, QStringLiteral("Parent")});
        Ref parent;
        if (!reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>() >> parent;
        return parent;
    }

    int childCount(const Ref &object)
    {
        const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), {Accessible, QStringLiteral("ChildCount")});
        return reply.arguments().isEmpty() ? -1 : reply.arguments().first().value<QDBusVariant>().variant().toInt();
    }

    Ref childAt(const Ref &object, int index)
    {
        const QDBusMessage reply = call(object, Accessible, QStringLiteral("GetChildAtIndex"), {index});
        Ref child;
        if (!reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> child;
        return child;
    }

    // What a screen reader asks of an object announced as focused before it speaks: its role,
    // name, states, attributes, relations and actions, its place among its parent's children,
    // and, for an object that does not say it is focused, the child that does. Returns the
    // object spoken of, or an empty one when none says it is focused.
    Ref readFocus(const Ref &object)
    {
        role(object);
        name(object);
        call(object, Accessible, QStringLiteral("GetAttributes"));
        call(object, Accessible, QStringLiteral("GetRelationSet"));
        call(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
        const Ref parent = parentOf(object);
        call(object, Accessible, QStringLiteral("GetIndexInParent"));
        childCount(parent);
        if (has(object, Focused))
            return object;
        for (int i = 0, n = childCount(object); i < n; ++i) {
            const Ref child = childAt(object, i);
            if (has(child, Focused))
                return readFocus(child);
        }
        return {};
    }

    // Sends a key through the registry, as a screen reader does.
    bool sendKey(uint keySym, int modifiers = 0)
    {
        const Ref controller {QStringLiteral("org.a11y.atspi.Registry"),
            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"))};
        const QString interface = QStringLiteral("org.a11y.atspi.DeviceEventController");
        const QString generate = QStringLiteral("GenerateKeyboardEvent");
        if (modifiers)
            call(controller, interface, generate, {modifiers, QString(), LockModifiers});
        const QDBusMessage sent = call(controller, interface, generate, {int(keySym), QString(), KeySym});
        if (modifiers)
            call(controller, interface, generate, {modifiers, QString(), UnlockModifiers});
        return sent.type() == QDBusMessage::ReplyMessage;
    }

    // What a screen reader has read once the announcements after an action have stopped: the
    // object announced last, when (on the action's clock) and after how many calls.
    struct Reading
    {
        Ref spoken;
        qint64 announced = -1;
        int calls = 0;
    };

    // Reads each focus announcement (the paths in `focusEvents`, on `service`) as it comes, the
    // way a screen reader reads it, until none has come for half a second.
    Reading readAnnouncements(const QString &service, const QList<QString> &focusEvents, const QElapsedTimer &clock)
    {
        Reading reading;
        QElapsedTimer quiet;
        for (qsizetype read = 0; clock.elapsed() < Patience;) {
            QTest::qWait(5);
            if (read < focusEvents.size()) {
                while (read < focusEvents.size())
                    reading.spoken = readFocus({service, QDBusObjectPath(focusEvents.at(read++))});
                reading.announced = clock.elapsed();
                reading.calls = calls;
                quiet.start();
            } else if (reading.announced >= 0 && quiet.elapsed() > 500) {
                break;
            }
        }
        return reading;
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
};

} // namespace AtSpi

using AtSpiClient = AtSpi::Client;
