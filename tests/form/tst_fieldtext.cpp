/*
 * Follows text into the questionnaire's fields by each route: the conversion function called
 * directly, text set by the program, typing and pasting. In line edits and combo boxes a line
 * break becomes a space, while Memo1 keeps its breaks; in all of them a character the code page
 * lacks becomes a question mark. Each test builds its own host, and those that type or paste first
 * show the page they need, since typing goes to the field that has the focus.
 */
#include "form/FieldValidator.h"
#include "form/MemoBox.h"
#include "form/PageChecks.h"
#include "support/QuestionnaireHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTest>

#include <memory>

// What a field shows is what a record line can hold: one line, Windows-1251 characters only.
class TestFieldText : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

    void showPage(int page)
    {
        w->TabbedNotebook1->setCurrentIndex(page);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void init() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanup() { w.reset(); }

    // The cursor columns count UTF-16 units, before and after the conversion: it has to move back
    // by one for each unit dropped ahead of it.
    void fieldText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        // CR LF is one break and gives one space, so the end of the text moves from 4 to 3.
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << 4 << QStringLiteral("a b") << 3;
        QTest::newRow("CR") << QStringLiteral("a\rb") << 3 << QStringLiteral("a b") << 3;
        QTest::newRow("LF") << QStringLiteral("a\nb") << 1 << QStringLiteral("a b") << 1;
        // Each pair loses one unit: 6 - 2 = 4.
        QTest::newRow("two CR LF") << QStringLiteral("a\r\n\r\nb") << 6 << QStringLiteral("a  b") << 4;
        QTest::newRow("LF CR is two breaks") << QStringLiteral("\n\r") << 2 << QStringLiteral("  ") << 2;
        // A cursor between CR and LF ends up after the space that replaces them, at 2.
        QTest::newRow("cursor inside CR LF") << QStringLiteral("a\r\nb") << 2 << QStringLiteral("a b") << 2;
        QTest::newRow("outside the code page") << QStringLiteral("中文x") << 2 << QStringLiteral("??x") << 2;
        // The emoji is a surrogate pair, two units replaced by one question mark, so the cursor
        // behind it moves from 3 to 2.
        QTest::newRow("beyond 16 bits") << QStringLiteral("a\U0001F600b") << 3 << QStringLiteral("a?b") << 2;
        QTest::newRow("in the code page") << QStringLiteral("€ёЁ№«»") << 0 << QStringLiteral("€ёЁ№«»") << 0;
    }

    void fieldText()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        // fieldText also moves the cursor through the pointer, so the cursor is compared only
        // after this call.
        QCOMPARE(FieldValidator::fieldText(text, &cursor), kept);
        QCOMPARE(cursor, keptCursor);
    }

    // Text set by the program, into a shown or a hidden field alike.
    void setText()
    {
        const QString given = QStringLiteral("Иванов\r\nПетров\nx\ry中");
        const QString kept = QStringLiteral("Иванов Петров x y?");
        w->Edit1->setText(given);
        QCOMPARE(w->Edit1->text(), kept);
        w->Edit18->setText(given);
        QCOMPARE(w->Edit18->text(), kept);
        w->ComboBox1->setEditText(given);
        QCOMPARE(w->ComboBox1->currentText(), kept);
        // The CR LF stays a line break here, read back as a single \n, and the surrogate pair
        // still gives one question mark.
        w->Memo1->setPlainText(QStringLiteral("中\r\nx\U0001F600"));
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("?\nx?"));
    }

    void typed()
    {
        showPage(0);
        w->Edit3->setFocus();
        w->Edit3->clear();
        PageChecks::typeText(w->Edit3, QStringLiteral("x中y"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("x?y"));
        QCOMPARE(w->Edit3->cursorPosition(), 3);
        w->ComboBox5->setFocus();
        // The box may already hold a text; selecting it lets the typed character replace it, so
        // the result is the question mark alone.
        w->ComboBox5->lineEdit()->selectAll();
        PageChecks::typeText(w->ComboBox5, QStringLiteral("ā"));
        QCOMPARE(w->ComboBox5->currentText(), QStringLiteral("?"));
    }

    void typedIntoMemo()
    {
        showPage(3);
        w->Memo1->setFocus();
        PageChecks::typeText(w->Memo1, QStringLiteral("a中b"));
        QCOMPARE(w->Memo1->line(0), QStringLiteral("a?b"));
        QCOMPARE(w->Memo1->textCursor().position(), 3);
        // count() is the number of lines, and typing inside the first one must not change it.
        QCOMPARE(w->Memo1->count(), 50);
        // Undo takes back the typing; the lacking character never returns.
        QTest::keyClick(w->Memo1, Qt::Key_Z, Qt::ControlModifier);
        // An undo that stepped back through the replacement would bring the original character
        // back; what text remains is left open.
        QVERIFY(!w->Memo1->toPlainText().contains(QStringLiteral("中")));
    }

    void pasted()
    {
        showPage(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("Петров\r\nСидоров\n中"));
        w->Edit2->setFocus();
        w->Edit2->selectAll();
        w->Edit2->paste();
        QCOMPARE(w->Edit2->text(), QStringLiteral("Петров Сидоров ?"));
        // The 17 units on the clipboard become 16, because CR LF shrinks to one space, and the
        // cursor stands after the last of them.
        QCOMPARE(w->Edit2->cursorPosition(), int(w->Edit2->text().size()));
        w->ComboBox1->lineEdit()->selectAll();
        w->ComboBox1->lineEdit()->paste();
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Петров Сидоров ?"));
        // The pasted text stays in the edit part and isn't added to the box's items.
        QCOMPARE(w->ComboBox1->count(), 27);

        w->Memo1->selectAll();
        w->Memo1->paste();
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("Петров\nСидоров\n?"));
        // The paste replaces everything selected, so only its own three lines remain.
        QCOMPARE(w->Memo1->count(), 3);
    }
};

QTEST_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
