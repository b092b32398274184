// Loading the record the window already shows, after the user has worked in a field or the
// free-text box: each ends as after any Load, its text as the record has it, nothing to undo,
// nothing selected, the caret and the view at the start.

#include "app/Unit1.h"
#include "form/MemoBox.h"
#include "support/RecordCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Surname = QStringLiteral("Иванов");

// What the user does in a field or the box before the Load; the text it shows stays the same.
enum Action { Nothing, RetypedFirstCharacter, Selected, CaretAtEnd };

void act(QWidget *widget, Action action)
{
    widget->setFocus();
    // Home and End move through a field; in the box, with Ctrl, through the whole text.
    const Qt::KeyboardModifiers whole = qobject_cast<MemoBox *>(widget) ? Qt::ControlModifier : Qt::NoModifier;
    switch (action) {
    case Nothing:
        break;
    case RetypedFirstCharacter: {
        // The first character selected and typed over with itself, as a key press.
        const auto *edit = qobject_cast<QLineEdit *>(widget);
        const QChar first = edit ? edit->text().front() : static_cast<MemoBox *>(widget)->toPlainText().front();
        QTest::keyClick(widget, Qt::Key_Home, whole);
        QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(first), Qt::NoModifier);
        break;
    }
    case Selected:
        QTest::keyClick(widget, Qt::Key_Home, whole);
        QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
        break;
    case CaretAtEnd:
        QTest::keyClick(widget, Qt::Key_End, whole);
        break;
    }
}

} // namespace

class TestLoadShown : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> w;
    QString m_record;

    void showPage(int page)
    {
        w->TabbedNotebook1->setCurrentIndex(page);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // The window shows the record it has just loaded: a surname, a citizenship and more free-text
    // lines than the box shows.
    void showRecord()
    {
        w->Edit1->setText(Surname);
        w->ComboBox5->setEditText(QStringLiteral("Беларусь"));
        QStringList lines(MemoBox::InitialLines + 10, QStringLiteral("строка"));
        w->Memo1->writeLines(lines);
        m_record = m_dir.filePath(QStringLiteral("shown.zay"));
        QCOMPARE(saveTo(*w, m_record), QStringList());
        QCOMPARE(loadFrom(*w, m_record), QStringList());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        w = std::make_unique<TForm1>();
        showRecord();
    }
    void cleanup() { w.reset(); }

    void actions_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("nothing") << int(Nothing);
        QTest::newRow("first character retyped") << int(RetypedFirstCharacter);
        QTest::newRow("first character selected") << int(Selected);
        QTest::newRow("caret at the end") << int(CaretAtEnd);
    }

    void field_data() { actions_data(); }
    void field()
    {
        QFETCH(int, action);
        showPage(0);
        QLineEdit *citizenship = w->ComboBox5->lineEdit();
        for (QLineEdit *edit : {w->Edit1, citizenship}) {
            const QString shown = edit->text();
            act(edit, Action(action));
            QCOMPARE(edit->text(), shown);
        }
        QCOMPARE(loadFrom(*w, m_record), QStringList());
        QCOMPARE(w->Edit1->text(), Surname);
        QCOMPARE(citizenship->text(), QStringLiteral("Беларусь"));
        for (QLineEdit *edit : {w->Edit1, citizenship}) {
            QVERIFY(!edit->isUndoAvailable());
            QVERIFY(!edit->isModified());
            QVERIFY(!edit->hasSelectedText());
            QCOMPARE(edit->cursorPosition(), 0);
        }
    }

    void freeText_data() { actions_data(); }
    void freeText()
    {
        QFETCH(int, action);
        showPage(3);
        MemoBox *memo = w->Memo1;
        const QString shown = memo->toPlainText();
        const QStringList lines = memo->lines();
        act(memo, Action(action));
        QCOMPARE(memo->toPlainText(), shown);
        if (action == CaretAtEnd)
            QVERIFY(memo->verticalScrollBar()->value() > 0);
        QCOMPARE(loadFrom(*w, m_record), QStringList());
        QCOMPARE(memo->toPlainText(), shown);
        QCOMPARE(memo->lines(), lines);
        QVERIFY(!memo->document()->isUndoAvailable());
        QVERIFY(!memo->document()->isModified());
        QVERIFY(!memo->textCursor().hasSelection());
        QCOMPARE(memo->textCursor().position(), 0);
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TestLoadShown)
#include "tst_loadshown.moc"
