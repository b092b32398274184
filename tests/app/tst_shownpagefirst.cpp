#include "app/Unit1.h"
#include "support/FormSnapshot.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every control of the window by its form name, with where it stands and whether it would show.
// Qt's own parts (a scroll area's viewport, a tab strip's buttons) take their sizes when their
// page shows.
QStringList widgetStates(TForm1 &w)
{
    static const QRegularExpression formName(QStringLiteral(
        "^(Edit|ComboBox|CheckBox|CheckListBox|RadioGroup|Label|GroupBox|Memo|DateTimePicker|TabbedNotebook)\\d+$"));
    QStringList states;
    for (QWidget *child : w.findChildren<QWidget *>(formName)) {
        const QRect r = child->geometry();
        states << QStringLiteral("%1 %2,%3 %4x%5 %6")
                      .arg(child->objectName())
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(child->isVisibleTo(&w) ? u"shown" : u"hidden");
    }
    states.sort();
    return states;
}

// The focus chain by names, from the top tab strip round to it again.
QStringList focusChain(TForm1 &w)
{
    QStringList chain;
    QWidget *start = w.TabbedNotebook1->tabBar();
    QWidget *next = start;
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            chain << next->objectName();
        next = next->nextInFocusChain();
    } while (next != start && chain.size() < 1000);
    return chain;
}

std::unique_ptr<TForm1> shownPageFirst()
{
    return std::make_unique<TForm1>(nullptr, TForm1::Building::ShownPageFirst);
}

} // namespace

// The program builds the page shown at start first and the others once the first frame is on
// screen, or as soon as a command or another page needs them: the window it ends with is the
// one built all at once.
class TestShownPageFirst : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void otherPagesFollowTheFirstFrame()
    {
        TForm1 whole;
        auto w = shownPageFirst();
        QVERIFY(!w->Edit5 && !w->Memo1);
        QVERIFY(w->Edit1 && w->RadioGroup2);
        w->show();
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->Memo1);
        QCOMPARE(formValues(*w), formValues(whole));
        QCOMPARE(widgetStates(*w), widgetStates(whole));
        QVERIFY(widgetStates(whole).size() > 80);
        QCOMPARE(focusChain(*w), focusChain(whole));
        QVERIFY(focusChain(*w).contains(QStringLiteral("Memo1")));
    }

    void pageOpenedBeforeTheFirstFrame_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("work") << 1;
        QTest::newRow("attendance") << 2;
        QTest::newRow("additional") << 3;
    }

    // A page switched to on screen before the others are built shows its controls as it would have.
    void pageOpenedBeforeTheFirstFrame()
    {
        QFETCH(int, page);
        TForm1 whole;
        whole.TabbedNotebook1->setCurrentIndex(page);
        whole.show();
        auto w = shownPageFirst();
        w->show();
        QVERIFY(!w->CheckBox3);
        w->TabbedNotebook1->setCurrentIndex(page);
        QVERIFY(w->CheckBox3);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(widgetStates(*w), widgetStates(whole));
        QCOMPARE(focusChain(*w), focusChain(whole));
        if (page != 2)
            return;
        QVERIFY(w->CheckBox3->isVisible());
        // The arrival rule is bound.
        const bool before = w->CheckBox5->isVisible();
        w->CheckBox3->click();
        whole.CheckBox3->click();
        QVERIFY(w->CheckBox5->isVisible() != before);
        QCOMPARE(widgetStates(*w), widgetStates(whole));
    }

    // Save and Load before the first frame work on the whole form.
    void commandsBeforeTheFirstFrame()
    {
        QTemporaryDir dir;
        const QString wholeFile = dir.filePath(QStringLiteral("whole.zay"));
        const QString earlyFile = dir.filePath(QStringLiteral("early.zay"));
        TForm1 whole;
        whole.saveTo(wholeFile);

        auto early = shownPageFirst();
        early->saveTo(earlyFile);
        QFile a(wholeFile), b(earlyFile);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());

        const QString record = QStringLiteral(ZAYAVKA_TEST_DATA_DIR "/first-save.zay");
        auto loading = shownPageFirst();
        loading->loadFrom(record);
        whole.loadFrom(record);
        QCOMPARE(formValues(*loading), formValues(whole));
    }
};

QTEST_MAIN(TestShownPageFirst)
#include "tst_shownpagefirst.moc"
