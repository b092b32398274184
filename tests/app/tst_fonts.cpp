#include "app/Application.h"
#include "app/ErrorDisplay.h"
#include "app/Unit1.h"
#include "record/Errors.h"
#include "support/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

// Which face each window of the program shows: the form's menu and tooltips the form's own, the
// file dialogs and the error box the desktop's.
class TestFonts : public QObject
{
    Q_OBJECT

    static QString face(const QFont &font) { return QFontInfo(font).family(); }

    // Runs a command whose next modal window is checked by `check`, then closed.
    static void checkModal(const std::function<void()> &command, const std::function<void(QWidget *)> &check)
    {
        ModalScript script;
        script.then([&](QWidget *window) {
            check(window);
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
        });
        command();
        QVERIFY(script.finished());
        QVERIFY(script.unexpected.isEmpty());
    }

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }

    // The drop-down menu opened by a click on "Файл" and the tooltips show in the window's face,
    // as the menu bar does.
    void menuAndTooltipsInTheWindowsFace()
    {
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QMenuBar *bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.N1->menuAction()).center());
        QTRY_VERIFY(w.N1->isVisible());
        QCOMPARE(w.N1->font(), w.font());
        QCOMPARE(face(w.N1->font()), face(w.font()));
        QTest::keyClick(w.N1, Qt::Key_Escape);
        QTRY_VERIFY(!w.N1->isVisible());
        QCOMPARE(QToolTip::font(), w.font());
    }

    // The file dialogs and the error box keep the desktop's font, their fields and texts too.
    void dialogsInTheDesktopsFace()
    {
        const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        TForm1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        checkModal([&] { w.N2->trigger(); },
            [&](QWidget *window) {
                auto *dialog = qobject_cast<QFileDialog *>(window);
                QVERIFY(dialog);
                QCOMPARE(dialog->font(), desktop);
                const auto edits = dialog->findChildren<QLineEdit *>();
                QVERIFY(!edits.isEmpty());
                for (QLineEdit *edit : edits)
                    QCOMPARE(face(edit->font()), face(desktop));
            });
        checkModal(
            [&] { ErrorDisplay::guard([] { throw PlatformError(QStringLiteral("Cannot open file /x.zay")); }, &w); },
            [&](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                QVERIFY(box);
                QCOMPARE(box->font(), desktop);
                auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(text);
                QCOMPARE(face(text->font()), face(desktop));
            });
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
