#include "support/AtSpiClient.h"
#include "support/XSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

using namespace AtSpi;

namespace {

// Set in main before the tests run and not owned here: it points to a local of main, which
// outlives the test object.
XSession *session = nullptr;

} // namespace

// The form as a screen reader reads it: the real program on an X server of its own, read from
// this process through the AT-SPI accessibility bus.
class TestAtSpi : public QObject, public AtSpiClient
{
    Q_OBJECT

    using AtSpiClient::children;

    Ref app;
    QList<QDBusMessage> stateChanges;
    // The objects announced as focused, in order.
    QList<QString> focusEvents;

private Q_SLOTS:
    void onStateChanged(const QDBusMessage &message) { stateChanges << message; }
    void onFocus(const QDBusMessage &message) { focusEvents << message.path(); }

    void initTestCase()
    {
        // Where the packages are installed, a bus or a server that does not start fails the test.
        bool missing = false;
        const QString failure = startBus(*session, &missing);
        if (missing)
            QSKIP(qPrintable(failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QStringLiteral("StateChanged"), this, SLOT(onStateChanged(QDBusMessage))));
        QVERIFY(bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("Focus"),
            this, SLOT(onFocus(QDBusMessage))));

        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        QVERIFY(session->startClient(QStringLiteral(ZAYAVKA_PROGRAM), {}));
        app = waitForApplication(QStringLiteral("zayavka"));
        QVERIFY2(!app.service.isEmpty(), "the program never appeared on the accessibility bus");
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
        // The program is shared with the test above, which must therefore leave the first page
        // current.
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
        const Ref first = childAt(list, 0);
        const auto [spoken, announced, callsToAnnouncement] = readAnnouncements(list.service, focusEvents, clock);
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
