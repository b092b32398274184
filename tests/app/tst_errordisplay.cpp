/*
 * Checks how an error reaches the user: first the rule that turns a message into the text of a
 * box, then the modal box that ErrorDisplay::guard opens when the command it runs throws a
 * PlatformError. The rule is tested through boxText alone, with a table of messages. For the box,
 * a ModalScript is given its steps before guard is called, because guard does not return until the
 * box is closed. The step closes the box and the script records its text, title and icon, or a
 * lambda reads the widget itself; the comparisons then run on those copies once guard has
 * returned.
 */
#include "app/Application.h"
#include "app/ErrorDisplay.h"
#include "app/Unit1.h"
#include "support/ModalRunner.h"
#include "support/RecordCommands.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

class TestErrorDisplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }

    // The rows fall into three groups. A last character of . ! space ) , or - leaves the message
    // as it is, other last characters gain a full stop, and the empty message stays empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in full stop") << QStringLiteral("Done.") << QStringLiteral("Done.");
        QTest::newRow("ends in !") << QStringLiteral("Не Выступит!") << QStringLiteral("Не Выступит!");
        QTest::newRow("ends in space") << QStringLiteral("a ") << QStringLiteral("a ");
        QTest::newRow("ends in bracket") << QStringLiteral("(x)") << QStringLiteral("(x)");
        QTest::newRow("ends in comma") << QStringLiteral("a,") << QStringLiteral("a,");
        QTest::newRow("ends in hyphen") << QStringLiteral("a-") << QStringLiteral("a-");
        QTest::newRow("ends in letter") << QStringLiteral("Stream write error")
                                        << QStringLiteral("Stream write error.");
        QTest::newRow("ends in Cyrillic") << QStringLiteral("ошибка") << QStringLiteral("ошибка.");
        // The bracket is left open on purpose: the text then ends in the digit 1 and gains a stop,
        // while "(x)" above ends in a bracket and does not. The last character alone decides.
        QTest::newRow("ends in digit") << QStringLiteral("List index out of bounds (-1")
                                       << QStringLiteral("List index out of bounds (-1.");
        QTest::newRow("ends in /") << QStringLiteral("a/") << QStringLiteral("a/.");
        // Unlike "!", a question mark does not stand in for the stop, so the box shows "?." at the
        // end.
        QTest::newRow("ends in ?") << QStringLiteral("Кто же вы?") << QStringLiteral("Кто же вы?.");
        QTest::newRow("ends in quote") << QStringLiteral("'' is not a valid date")
                                       << QStringLiteral("'' is not a valid date.");
        // A last character the code page lacks is shown as "?" once written in it, so the stop is added.
        QTest::newRow("path ending in a character the code page lacks") << QStringLiteral(
            "Cannot open file /home/anna/заявка✓") << QStringLiteral("Cannot open file /home/anna/заявка✓.");
        // The emoji takes two UTF-16 units in a QString, so the last QChar is half of a surrogate
        // pair. The stop has to follow the whole pair.
        QTest::newRow("path ending in a character outside the BMP")
            << QStringLiteral("Cannot create file /tmp/😀") << QStringLiteral("Cannot create file /tmp/😀.");
        QTest::newRow("empty") << QString() << QString();
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplay::boxText(message), shown);
    }

    void guardShowsTheErrorInAModalBox()
    {
        // The closing step must be in place before guard runs, as the open box blocks this
        // function and nothing else here would close it.
        ModalScript script;
        script.closeMessageBox();
        bool after = false;
        ErrorDisplay::guard([&] {
            throw PlatformError(QStringLiteral("Cannot open file /x.zay"));
            // Not reached, because the throw leaves the lambda. The flag shows at the end that
            // guard does not resume a command that failed.
            after = true;
        });
        QVERIFY(script.finished());
        // Comparing whole lists also proves that exactly one box came. The stop was added by the
        // boxText rule, since the thrown message ends in "y".
        QCOMPARE(script.boxTexts, QStringList {QStringLiteral("Cannot open file /x.zay.")});
        QCOMPARE(script.boxTitles, QStringList {QStringLiteral("Заявка участника")});
        QCOMPARE(script.boxIcons, QList<int> {int(QMessageBox::Critical)});
        QVERIFY(!after);
    }

    // The box of a failed Load whose file name ends in a character the code page lacks (after a
    // dot, so that the dialog adds no extension of its own).
    void messageEndingInACharacterTheCodePageLacks()
    {
        // The directory is fresh and the file is never created in it, so the Load fails when it
        // opens the file.
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("заявка.✓"));
        TForm1 w;
        QCOMPARE(loadFrom(w, missing), QStringList {QStringLiteral("Cannot open file %1.").arg(missing)});
    }

    // A short text gives a box wide enough for its caption in the title bar.
    void shortBoxKeepsItsCaptionWhole()
    {
        ModalScript script;
        int width = 0;
        // The width is copied while the box is open, since the box is not to be used after guard
        // has returned.
        script.then([&](QWidget *box) {
            width = box->width();
            static_cast<QMessageBox *>(box)->accept();
        });
        // With a message of one letter, the text asks for almost no width, so it cannot hide a
        // caption that is cut off.
        ErrorDisplay::guard([] { throw PlatformError(QStringLiteral("x")); });
        QVERIFY(script.finished());
        QVERIFY2(
            width >= ErrorDisplay::leastWidth(QStringLiteral("Заявка участника")), qPrintable(QString::number(width)));
        // leastWidth is the program's own figure. Twice the caption's width in the application
        // font is a second bound that does not depend on it.
        QVERIFY(width > 2 * QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Заявка участника")));
    }

    // The icon is named for what it says, so that a reader does not announce a bare picture; the
    // text, the caption and the one button are the box's own.
    void iconIsNamed()
    {
        ModalScript script;
        QString iconName, text, title;
        QStringList buttons;
        // The lambda only gathers values. A failed QCOMPARE returns from the function it stands
        // in, so inside the lambda it would skip accept() and leave the box open.
        script.then([&](QWidget *widget) {
            auto *box = static_cast<QMessageBox *>(widget);
            // A QMessageBox has one label for its icon and others for its texts. The pixmap tells
            // them apart without relying on object names.
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->pixmap().isNull())
                    iconName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            }
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            text = box->text();
            title = box->windowTitle();
            box->accept();
        });
        ErrorDisplay::guard([] { throw PlatformError(QStringLiteral("Cannot open file /x.zay")); });
        QVERIFY(script.finished());
        QCOMPARE(iconName, QStringLiteral("Ошибка"));
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(text, QStringLiteral("Cannot open file /x.zay."));
        QCOMPARE(title, QStringLiteral("Заявка участника"));
    }

    void emptyMessageGivesAnEmptyBox()
    {
        ModalScript script;
        script.closeMessageBox();
        ErrorDisplay::guard([] { throw PlatformError(QString()); });
        // One empty string is expected, not an empty list: the box still opens, with its caption,
        // and merely has no text.
        QCOMPARE(script.boxTexts, QStringList {QString()});
        QCOMPARE(script.boxTitles, QStringList {QStringLiteral("Заявка участника")});
    }
};

QTEST_MAIN(TestErrorDisplay)
#include "tst_errordisplay.moc"
