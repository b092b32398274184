/*
 * Checks the main window as it first appears: application title and icon, caption, place and size,
 * menu, notebook tabs, page area, the blank record and the two file dialogs. The window cases each
 * build a TForm1 on the stack, so nothing typed or chosen in one reaches the next; what they share
 * is the application set up in initTestCase. Sizes and positions are compared after the window has
 * been exposed, because layouts and the window frame are settled by then. Placement on other
 * screens is tested by arithmetic alone, through the static placeWithin.
 */
#include "app/Application.h"
#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "form/WindowFont.h"
#include "support/ModalRunner.h"
#include "support/QuestionnaireHost.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// Qt Test runs the private slots as cases in the order they are declared. A slot whose name ends
// in _data is not a case itself: it fills the table for the slot named before the suffix, which
// then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first case and after QTEST_MAIN has created the QApplication that qApp
    // points to.
    void initTestCase() { Application::setUp(*qApp); }

    void applicationTitleAndIcon()
    {
        QCOMPARE(Application::title(), QStringLiteral("Заявка участника"));
        // Qt on X11 would append a display name to every window's caption.
        QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // availableSizes() lists the images the icon really holds, so a 32 x 32 one must be
        // present and not just obtainable by scaling.
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
        TForm1 w;
        // The window sets no icon of its own: it shows the application's.
        QVERIFY(!w.testAttribute(Qt::WA_SetWindowIcon));
    }

    void captionPositionAndSize()
    {
        TForm1 w;
        w.show();
        // The title bar and borders belong to frameGeometry(), and they are not known until the
        // window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.objectName(), QStringLiteral("Form1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002"));
        // The designed place, or as near to it as keeps the window on this screen.
        const QRect designed(TForm1::DesignedPosition, w.frameGeometry().size());
        QCOMPARE(w.pos(), TForm1::placeWithin(designed, w.screen()->availableGeometry()));
        // The literal position is demanded only where the whole frame fits the available area. On
        // a smaller screen the comparison above already covers the moved place.
        if (w.screen()->availableGeometry().contains(designed))
            QCOMPARE(w.pos(), QPoint(301, 368));
        QCOMPARE(w.TabbedNotebook1->size(), QSize(632, 394));
        QCOMPARE(w.font(), windowFont());
        QCOMPARE(w.font().pointSize(), 8);

        // The page area cannot be shrunk below its designed size.
        w.resize(300, 200);
        // Lets pending resize and layout events run, so the lower bounds below are tested against
        // the settled size.
        QTest::qWait(10);
        QVERIFY(w.TabbedNotebook1->width() >= 632);
        QVERIFY(w.TabbedNotebook1->height() >= 394);
        w.resize(900, 700);
        // The page area must take the full window width. The layout may follow the resize late, so
        // the macro retries until the widths agree or its time runs out.
        QTRY_COMPARE(w.TabbedNotebook1->width(), 900);
    }

    // The window keeps its designed place on a screen that holds it, and is moved just enough
    // onto one that does not.
    void placeOnScreen_data()
    {
        // The expected places are for a 640 x 440 frame at (301, 368), whose right and bottom
        // edges need 301 + 640 = 941 and 368 + 440 = 808 pixels.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect frame(301, 368, 640, 440);
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QPoint(301, 368);
        QTest::newRow("exactly 941 x 808") << QRect(0, 0, 941, 808) << QPoint(301, 368);
        // Only the height is short here: 768 - 440 = 328 becomes the new top, while the left stays
        // at 301.
        QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QPoint(301, 328);
        QTest::newRow("1366 x 768, panel below") << QRect(0, 0, 1366, 740) << QPoint(301, 300);
        // Both directions are short: 800 - 640 = 160 and 600 - 440 = 160.
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QPoint(160, 160);
        QTest::newRow("panel on the left") << QRect(400, 0, 1520, 1080) << QPoint(400, 368);
        // The width still fits, so the left is 683 - 640 = 43. The height of 360 is less than 440,
        // so the top edge wins and the window starts at 24, with its lower part off the screen.
        QTest::newRow("smaller than the window: title bar on screen") << QRect(0, 24, 683, 360) << QPoint(43, 24);
        // The area does not begin at zero: the left is raised to 1920, and the top is again 768 -
        // 440 = 328.
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1366, 768) << QPoint(1920, 328);
    }
    void placeOnScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(TForm1::placeWithin(QRect(301, 368, 640, 440), available), place);
    }

    void menu()
    {
        TForm1 w;
        const QList<QAction *> bar = w.menuBar()->actions();
        QCOMPARE(bar.size(), 1);
        QCOMPARE(bar.first()->text(), QStringLiteral("Файл"));
        QCOMPARE(w.N1->objectName(), QStringLiteral("N1"));
        QCOMPARE(w.menuBar()->objectName(), QStringLiteral("MainMenu1"));
        const QList<QAction *> items = w.N1->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->objectName(), QStringLiteral("N2"));
        QCOMPARE(items.at(0)->text(), QStringLiteral("Сохранить"));
        QCOMPARE(items.at(1)->objectName(), QStringLiteral("N3"));
        QCOMPARE(items.at(1)->text(), QStringLiteral("Загрузить"));
        // An ampersand in an action's text would make the following letter a keyboard mnemonic, so
        // its absence is checked along with the shortcut.
        for (QAction *a : items) {
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(a->isEnabled());
            QVERIFY(!a->isCheckable());
            QVERIFY(!a->text().contains(u'&'));
        }
    }

    void notebooks()
    {
        TForm1 w;
        auto tabs = [](QTabWidget *n) {
            QStringList t;
            for (int i = 0; i < n->count(); ++i)
                t << n->tabText(i);
            return t;
        };
        QCOMPARE(tabs(w.TabbedNotebook1),
            (QStringList {QStringLiteral("О себе"), QStringLiteral("О работе"), QStringLiteral("Выступление/приезд"),
                QStringLiteral("Дополнительно")}));
        QCOMPARE(tabs(w.TabbedNotebook2),
            (QStringList {QStringLiteral("Основное"), QStringLiteral("Рубрика"), QStringLiteral("Жанр и методы"),
                QStringLiteral("Тесты и методики"), QStringLiteral("Персоналии")}));
        QCOMPARE(w.TabbedNotebook1->currentIndex(), 0);
        QCOMPARE(w.TabbedNotebook2->currentIndex(), 0);
        // The second notebook is nested in the page at index 1 of the first.
        QVERIFY(w.TabbedNotebook1->widget(1)->isAncestorOf(w.TabbedNotebook2));
        QCOMPARE(w.findChild<QTabWidget *>(QStringLiteral("TabbedNotebook2")), w.TabbedNotebook2);
    }

    // The form's tests build the page area without the window (QuestionnaireHost): it is the
    // window's, control for control, in place, size, font and visibility.
    void pageAreaAsTheFormTestsBuildIt()
    {
        TForm1 w;
        QuestionnaireHost host;
        w.show();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.TabbedNotebook1->size(), w.TabbedNotebook1->size());
        QCOMPARE(host.font(), w.font());
        const auto controls = w.TabbedNotebook1->findChildren<QWidget *>();
        int named = 0;
        for (QWidget *c : controls) {
            // Skips widgets that Qt creates inside its own controls: those without a name, those
            // with a qt_ name and the children of a tab bar.
            if (c->objectName().isEmpty() || c->objectName().startsWith(u"qt_")
                || qobject_cast<QTabBar *>(c->parentWidget()))
                continue;
            ++named;
            // Asking for a list instead of one child catches a name used twice in the host as well
            // as a missing one.
            const auto same = host.TabbedNotebook1->findChildren<QWidget *>(c->objectName());
            QVERIFY2(same.size() == 1, qPrintable(c->objectName()));
            QVERIFY2(same.first()->geometry() == c->geometry(), qPrintable(c->objectName()));
            QVERIFY2(same.first()->font() == c->font(), qPrintable(c->objectName()));
            // isHidden() tells whether the control itself was hidden. isVisible() would be false
            // for everything on a page that is not current, and would prove nothing there.
            QVERIFY2(same.first()->isHidden() == c->isHidden(), qPrintable(c->objectName()));
        }
        // Every control of the four pages and the nested notebook.
        QCOMPARE(named, 88 + 1);
    }

    void recordBufferStartsAsTemplate()
    {
        TForm1 w;
        // A blank record is 307 empty lines, each closed by CR LF, which makes 614 characters.
        QCOMPARE(w.Me.count(), 307);
        QCOMPARE(w.Me.content(), QStringLiteral("\r\n").repeated(307));
    }

    void fileDialogSettings()
    {
        TForm1 w;
        // Built on first use, then the same dialog for the rest of the run.
        QVERIFY(w.findChildren<QFileDialog *>().isEmpty());
        QCOMPARE(w.SaveDialog1(), w.SaveDialog1());
        QCOMPARE(w.SaveDialog1()->parent(), &w);
        for (RecordFileDialog *d : {w.SaveDialog1(), w.OpenDialog1()}) {
            QCOMPARE(d->nameFilters(), QStringList {QStringLiteral("Заявка (*.zay)")});
            QCOMPARE(d->defaultSuffix(), QStringLiteral("zay"));
            QVERIFY(d->testOption(QFileDialog::DontConfirmOverwrite));
            // AnyFile lets a name be accepted even if no such file exists; it holds for the open
            // dialog too.
            QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
            QVERIFY(d->fileName().isEmpty());
        }
        QCOMPARE(w.SaveDialog1()->objectName(), QStringLiteral("SaveDialog1"));
        QCOMPARE(w.SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(w.OpenDialog1()->objectName(), QStringLiteral("OpenDialog1"));
        QCOMPARE(w.OpenDialog1()->acceptMode(), QFileDialog::AcceptOpen);
    }

    void dialogKeepsItsNameAndAddsTheSuffix()
    {
        TForm1 w;
        const QString dir = QDir::tempPath();
        // The answers are queued before the first execute(), which does not return until its
        // dialog has closed. They are used in order: accept, cancel, accept.
        ModalScript script;
        script.acceptFile(dir + QStringLiteral("/Иванов")).cancelFile().acceptFile(dir + QStringLiteral("/b.txt"));
        w.SaveDialog1()->setFileName(QStringLiteral("Иванов"));
        QVERIFY(w.SaveDialog1()->execute(QStringLiteral("first")));
        QCOMPARE(w.SaveDialog1()->fileName(), dir + QStringLiteral("/Иванов.zay"));
        QVERIFY(!w.SaveDialog1()->execute(QStringLiteral("second")));
        // A cancelled dialog leaves the name from the last accepted one.
        QCOMPARE(w.SaveDialog1()->fileName(), dir + QStringLiteral("/Иванов.zay"));
        QVERIFY(w.SaveDialog1()->execute(QStringLiteral("third")));
        // A name that already has a suffix keeps it: b.txt does not become b.txt.zay.
        QCOMPARE(w.SaveDialog1()->fileName(), dir + QStringLiteral("/b.txt"));
        QCOMPARE(script.dialogTitles,
            (QStringList {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        QCOMPARE(script.dialogProposedNames.at(0), QStringLiteral("Иванов"));
        // The second run proposes the bare file name of the path accepted in the first, suffix
        // included and folder left out.
        QCOMPARE(script.dialogProposedNames.at(1), QStringLiteral("Иванов.zay"));
        QVERIFY(script.unexpected.isEmpty());
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
