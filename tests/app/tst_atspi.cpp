#include "support/XSession.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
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
enum AtSpiRole : uint { CheckBox = 7, List = 31, PageTab = 37, Panel = 39, Text = 61 };

// States of AT-SPI's state set, by their bit numbers.
enum AtSpiState { Checked = 4, Focused = 12, Selected = 23, Showing = 25 };

// The Tab key, as a screen reader sends it: by its key symbol through the registry; Ctrl held
// by locking its modifier bit meanwhile.
constexpr uint TabKeySym = 0xff09;
constexpr uint KeySym = 3;
constexpr uint LockModifiers = 5;
constexpr uint UnlockModifiers = 6;
constexpr int ControlMask = 1 << 2;

// AT-SPI's relation "labelled by".
constexpr uint LabelledBy = 2;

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
    // The objects announced as focused, in order.
    QList<QString> focusEvents;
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
    void onFocus(const QDBusMessage &message) { focusEvents << message.path(); }

    void initTestCase()
    {
        // Where the packages are installed, a bus or a server that does not start fails the test.
        if (!session->running()) {
            if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
                QSKIP(qPrintable(QStringLiteral("no X server for this test: ") + session->reason()));
            QFAIL(qPrintable(QStringLiteral("the X server did not start: ") + session->reason()));
        }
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
            QFAIL("a session bus could not start");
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
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("Focus"),
            this, SLOT(onFocus(QDBusMessage))));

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

    // A Tab from "Другие авторы" into the 117 authors makes the first author the last object
    // announced as focused, and it says so: a screen reader that reads each announcement finds
    // it by the announcement alone, with work that the number of items does not multiply.
    void tabIntoTheAuthorsList()
    {
        for (const QString &tab : {QStringLiteral("О работе"), QStringLiteral("Персоналии")}) {
            const QDBusMessage pressed = call(
                find(app, tab, PageTab), QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
            QVERIFY2(pressed.type() == QDBusMessage::ReplyMessage, qPrintable(pressed.errorMessage()));
        }
        const Ref list
            = find(app, QStringLiteral("Укажите, пожалуйста, на каких авторов вы ссылаетесь в своей работе:"), List);
        const Ref before = find(app, QStringLiteral("Другие авторы"), Text);
        QVERIFY(!list.service.isEmpty() && !before.service.isEmpty());
        QCOMPARE(childCount(list), 117);
        QTRY_VERIFY_WITH_TIMEOUT(has(list, Showing), Patience);
        call(before, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
        QTRY_VERIFY_WITH_TIMEOUT(has(before, Focused), Patience);
        QTest::qWait(200);

        focusEvents.clear();
        calls = 0;
        QElapsedTimer clock;
        clock.start();
        const QDBusMessage sent
            = call({QStringLiteral("org.a11y.atspi.Registry"),
                       QDBusObjectPath(QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"))},
                QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("GenerateKeyboardEvent"),
                {int(TabKeySym), QString(), KeySym});
        QVERIFY2(sent.type() == QDBusMessage::ReplyMessage, qPrintable(sent.errorMessage()));
        // Each announcement is read as it comes, the way a screen reader reads it, until none has
        // come for half a second.
        const Ref first = childAt(list, 0);
        Ref spoken;
        qint64 announced = -1;
        int callsToAnnouncement = 0;
        QElapsedTimer quiet;
        for (int read = 0; clock.elapsed() < Patience;) {
            QTest::qWait(5);
            if (read < focusEvents.size()) {
                while (read < focusEvents.size())
                    spoken = readFocus({list.service, QDBusObjectPath(focusEvents.at(read++))});
                announced = clock.elapsed();
                callsToAnnouncement = calls;
                quiet.start();
            } else if (announced >= 0 && quiet.elapsed() > 500) {
                break;
            }
        }
        qInfo("Tab into 117 items: the last announcement read after %lld ms and %d calls to the program", announced,
            callsToAnnouncement);
        QCOMPARE(spoken.path.path(), first.path.path());
        QCOMPARE(focusEvents.constLast(), first.path.path());
        QVERIFY2(callsToAnnouncement <= 4 * 117, qPrintable(QString::number(callsToAnnouncement)));
        // No other object claims the focus.
        QVERIFY(has(first, Focused));
        QVERIFY(!has(list, Focused));
        QVERIFY(!has(before, Focused));
    }

    // Edit21's caption takes two labels. A reader reads a field by the first of its "labelled by"
    // relations, or by its name where it has none: that reading is the whole caption.
    void fieldCaptionInTwoLabels()
    {
        const Ref field = find(app, QStringLiteral("e-mail для публикации в сборнике тезисов"), Text);
        QVERIFY(!field.service.isEmpty());
        const QDBusMessage reply = call(field, Accessible, QStringLiteral("GetRelationSet"));
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        const QDBusArgument relations = reply.arguments().first().value<QDBusArgument>();
        QStringList read;
        relations.beginArray();
        while (!relations.atEnd()) {
            uint type = 0;
            QList<Ref> targets;
            relations.beginStructure();
            relations >> type >> targets;
            relations.endStructure();
            if (type == LabelledBy && read.isEmpty()) {
                for (const Ref &target : std::as_const(targets))
                    read << name(target);
            }
        }
        relations.endArray();
        if (read.isEmpty())
            read << name(field);
        QCOMPARE(read.join(QLatin1Char(' ')), QStringLiteral("e-mail для публикации в сборнике тезисов"));
    }

    // Ctrl+Tab turns the page: the object then announced as focused lies in a panel named by
    // the new page's tab, which a reader names as the focus enters it, and that tab is selected.
    void ctrlTabNamesTheNewPage()
    {
        const QDBusMessage pressed = call(find(app, QStringLiteral("О себе"), PageTab),
            QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        QVERIFY2(pressed.type() == QDBusMessage::ReplyMessage, qPrintable(pressed.errorMessage()));
        const Ref start = find(app, QStringLiteral("Фамилия"), Text);
        QTRY_VERIFY_WITH_TIMEOUT(has(start, Showing), Patience);
        call(start, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
        QTRY_VERIFY_WITH_TIMEOUT(has(start, Focused), Patience);
        QTest::qWait(200);

        focusEvents.clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendKey(TabKeySym, ControlMask));
        // The announcements are read once none has come for half a second.
        qint64 announced = -1;
        QElapsedTimer quiet;
        for (qsizetype seen = 0; clock.elapsed() < Patience;) {
            QTest::qWait(5);
            if (seen < focusEvents.size()) {
                seen = focusEvents.size();
                announced = clock.elapsed();
                quiet.start();
            } else if (announced >= 0 && quiet.elapsed() > 500) {
                break;
            }
        }
        qInfo("Ctrl+Tab: the last focus announced after %lld ms", announced);
        QVERIFY(announced >= 0);
        const Ref spoken = readFocus({start.service, QDBusObjectPath(focusEvents.constLast())});
        QVERIFY(!spoken.service.isEmpty());
        // The panels it lies in, from the innermost: the work page holds a notebook of its own,
        // whose current page, "Персоналии" from the test before, comes first.
        QStringList panels;
        for (Ref p = parentOf(spoken); !p.service.isEmpty() && p.path.path() != app.path.path(); p = parentOf(p)) {
            if (role(p) == Panel && !name(p).isEmpty())
                panels << name(p);
        }
        QVERIFY2(panels.contains(QStringLiteral("О работе")), qPrintable(panels.join(QStringLiteral(", "))));
        QVERIFY(has(find(app, QStringLiteral("О работе"), PageTab), Selected));
        QVERIFY(!has(start, Focused));
    }
};

int main(int argc, char *argv[])
{
    // A window manager makes the window active, as on a desktop, so that it takes keys.
    XSession x(QStringLiteral("1366x768"), true);
    session = &x;
    QCoreApplication app(argc, argv);
    TestAtSpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atspi.moc"
