#include "app/Application.h"
#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/MemoBox.h"
#include "support/CheckListTicks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Alt pressed and released alone.
void tapAlt()
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
}

// Brings the pages that hold the widget to the front, by clicks on their tabs, outermost first.
void showPageOf(QWidget *widget)
{
    QList<std::pair<QTabWidget *, QWidget *>> notebooks;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *notebook
            = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            notebooks.prepend({notebook, w});
    }
    for (const auto &[notebook, page] : notebooks) {
        QTabBar *bar = notebook->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(notebook->indexOf(page)).center());
        QTRY_COMPARE(notebook->currentWidget(), page);
    }
}

} // namespace

// The keyboard as on other desktops: check lists entered by Tab, Alt with a letter in a field,
// F10 and Alt for the menu bar. The window is built as the program builds it.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> w;

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }

    void init()
    {
        w = std::make_unique<TForm1>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    void cleanup() { w.reset(); }

    // Tab into any check list makes its first item current, ticking nothing; Space ticks the
    // current item, Down goes to the second, and Space ticks that one.
    void checkListsAfterTab_data()
    {
        QTest::addColumn<QString>("name");
        for (int i = 1; i <= 8; ++i)
            QTest::newRow(qPrintable(QStringLiteral("CheckListBox%1").arg(i)))
                << QStringLiteral("CheckListBox%1").arg(i);
    }
    void checkListsAfterTab()
    {
        QFETCH(QString, name);
        auto *list = w->findChild<CheckListBox *>(name);
        QVERIFY(list);
        showPageOf(list);
        QTRY_VERIFY(list->isVisible());
        for (int i = 0; i < 80 && QApplication::focusWidget() != list; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(ticked(*list), QList<int> {});
        press(Qt::Key_Space);
        QCOMPARE(ticked(*list), QList<int> {0});
        press(Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        press(Qt::Key_Space);
        QCOMPARE(ticked(*list), (QList<int> {0, 1}));
        press(Qt::Key_Space);
        QCOMPARE(ticked(*list), QList<int> {0});
    }

    // Alt with a letter, a digit or a sign types nothing in a field; the same keys without Alt,
    // and with AltGr as Ctrl+Alt, still type.
    void altWithALetterTypesNothing()
    {
        w->Edit1->setFocus(Qt::TabFocusReason);
        press(Qt::Key_End);
        for (const char c : {'f', 'a', '1', '.'}) {
            QTest::keyClick(QApplication::focusWidget(), c, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), c, Qt::AltModifier | Qt::ShiftModifier);
        }
        QCOMPARE(w->Edit1->text(), QStringLiteral("Иванов"));
        QVERIFY(!w->N1->isVisible());
        QTest::keyClick(QApplication::focusWidget(), 'a');
        QTest::keyClick(QApplication::focusWidget(), '@', Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(w->Edit1->text(), QStringLiteral("Ивановa@"));

        showPageOf(w->Memo1);
        QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->Memo1);
        const QString before = w->Memo1->toPlainText();
        QTest::keyClick(QApplication::focusWidget(), 'f', Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), 'a', Qt::AltModifier);
        QCOMPARE(w->Memo1->toPlainText(), before);
        QTest::keyClick(QApplication::focusWidget(), 'f');
        QCOMPARE(w->Memo1->toPlainText().size(), before.size() + 1);
    }

    // F10, and Alt pressed and released alone, highlight "Файл" without opening it; a second
    // one, or Escape, gives the keyboard back to the field. From the highlight, Down opens the
    // menu.
    void theMenuBarFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("f10");
        QTest::newRow("F10") << true;
        QTest::newRow("Alt") << false;
    }
    void theMenuBarFromTheKeyboard()
    {
        QFETCH(bool, f10);
        QMenuBar *bar = w->menuBar();
        auto key = [f10] { f10 ? press(Qt::Key_F10) : tapAlt(); };
        w->Edit1->setFocus(Qt::TabFocusReason);
        key();
        QCOMPARE(bar->activeAction(), w->N1->menuAction());
        QCOMPARE(QApplication::focusWidget(), bar);
        QVERIFY(!w->N1->isVisible());
        key();
        QCOMPARE(bar->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);

        key();
        press(Qt::Key_Escape);
        QCOMPARE(bar->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);

        key();
        press(Qt::Key_Down);
        QTRY_VERIFY(w->N1->isVisible());
        QCOMPARE(w->N1->activeAction(), w->N2);
        QTest::keyClick(w->N1, Qt::Key_Escape);
        QTRY_VERIFY(!w->N1->isVisible());
        press(Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), w->Edit1);
        QCOMPARE(w->Edit1->text(), QStringLiteral("Иванов"));
    }

    // Alt held with a letter is no tap: the menu bar stays as it was.
    void altWithALetterLeavesTheMenuBar()
    {
        w->Edit1->setFocus(Qt::TabFocusReason);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), 'f', Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(w->menuBar()->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
