// Clicks go through the window, to the widget under the pointer, as the mouse's do.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/Application.h"
#include "app/Unit1.h"
#include "form/DatePicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The date as a person types it in the picker's order of parts: each part from `from` on, joined
// by the locale's separator; one-digit days and months without their zero when `short` is set.
QString typed(const DatePicker *picker, const QDate &date, int from, bool shortParts)
{
    const QString format = picker->displayFormat();
    QChar separator;
    for (const QChar c : format) {
        if (!c.isLetter()) {
            separator = c;
            break;
        }
    }
    QStringList parts;
    for (int i = from; i < picker->sectionCount(); ++i) {
        switch (picker->sectionAt(i)) {
        case QDateTimeEdit::DaySection:
            parts << (shortParts ? QString::number(date.day())
                                 : QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
            break;
        case QDateTimeEdit::MonthSection:
            parts << (shortParts ? QString::number(date.month())
                                 : QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
            break;
        default:
            parts << QString::number(date.year());
            break;
        }
    }
    return parts.join(separator);
}

// The date with the parts from `from` on taken from `typed`, the others from `kept`.
QDate combined(const DatePicker *picker, const QDate &kept, const QDate &typed, int from)
{
    int day = kept.day(), month = kept.month(), year = kept.year();
    for (int i = from; i < picker->sectionCount(); ++i) {
        switch (picker->sectionAt(i)) {
        case QDateTimeEdit::DaySection:
            day = typed.day();
            break;
        case QDateTimeEdit::MonthSection:
            month = typed.month();
            break;
        default:
            year = typed.year();
            break;
        }
    }
    return {year, month, day};
}

QLineEdit *field(DatePicker *picker)
{
    return picker->findChild<QLineEdit *>();
}

// The middle of part `index` of the shown date, in the picker's coordinates.
QPoint partCentre(DatePicker *picker, int index)
{
    QLineEdit *edit = field(picker);
    const QString text = edit->text();
    // Where the text starts: the cursor's place less the width of the text before it.
    const QFontMetrics metrics = edit->fontMetrics();
    const int cursorX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int left = cursorX - metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    // The parts are the runs of digits.
    int part = -1;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit() && (i == 0 || !text.at(i - 1).isDigit())) {
            ++part;
            start = i;
        }
        if (part == index && text.at(i).isDigit() && (i + 1 == text.size() || !text.at(i + 1).isDigit())) {
            const int from = left + metrics.horizontalAdvance(text.left(start));
            const int to = left + metrics.horizontalAdvance(text.left(i + 1));
            return edit->mapTo(picker, QPoint((from + to) / 2, edit->height() / 2));
        }
    }
    return {};
}

void typeKeys(const QString &keys)
{
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

bool calendarShown(DatePicker *picker)
{
    const QCalendarWidget *calendar = picker->findChild<QCalendarWidget *>();
    return calendar && calendar->isVisible();
}

} // namespace

// The date of birth typed as a person types it, after a click on one of its parts or after Tab,
// in the locale the program runs in.
class TestDateTyping : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> w;
    DatePicker *picker = nullptr;

    void showWindow()
    {
        w = std::make_unique<TForm1>();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        picker = w->DateTimePicker1;
    }

    void clickPart(int index)
    {
        const QPoint at = partCentre(picker, index);
        QVERIFY(!at.isNull());
        QTest::mouseClick(picker, Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), picker);
    }

private Q_SLOTS:
    void initTestCase() { Application::setUp(*qApp); }
    void init() { showWindow(); }
    void cleanup() { w.reset(); }

    // A click on a part, then the date from that part on: every part typed lands where it belongs,
    // the parts before the clicked one are kept.
    void typingBeginsInTheClickedPart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("shortParts");
        QTest::addColumn<QDate>("date");
        for (int part = 0; part < 3; ++part) {
            QTest::addRow("part %d", part) << part << false << QDate(1980, 3, 15);
            QTest::addRow("part %d, one-digit day and month", part) << part << true << QDate(1980, 2, 1);
            QTest::addRow("part %d, one-digit month", part) << part << true << QDate(1985, 1, 12);
            QTest::addRow("part %d, one-digit month, two-digit day", part) << part << true << QDate(1960, 3, 15);
        }
    }
    void typingBeginsInTheClickedPart()
    {
        QFETCH(int, part);
        QFETCH(bool, shortParts);
        QFETCH(QDate, date);
        const QDate before = picker->date();
        clickPart(part);
        typeKeys(typed(picker, date, part, shortParts));
        QCOMPARE(picker->date(), combined(picker, before, date, part));
        QCOMPARE(QApplication::focusWidget(), picker);
        // Clicked again in the first part, the whole date typed anew.
        clickPart(0);
        typeKeys(typed(picker, date, 0, shortParts));
        QCOMPARE(picker->date(), date);
        // Left, the field shows the date in its own format, whatever zeros were typed.
        press(Qt::Key_Tab);
        QCOMPARE(picker->text(), QLocale().toString(date, picker->displayFormat()));
    }

    // A second click in the part being typed starts it over.
    void aClickInTheSamePartStartsItOver()
    {
        clickPart(0);
        typeKeys(typed(picker, QDate(1980, 3, 15), 0, false).left(1));
        clickPart(0);
        typeKeys(typed(picker, QDate(1980, 3, 25), 0, false));
        QCOMPARE(picker->date(), QDate(1980, 3, 25));
    }

    // Entered by Tab or by Shift+Tab, the field takes a whole date from its first part.
    void aWholeDateAfterTabOrShiftTab_data()
    {
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("shortParts");
        QTest::newRow("Tab") << false << false;
        QTest::newRow("Shift+Tab") << true << false;
        QTest::newRow("Tab, one-digit parts") << false << true;
        QTest::newRow("Shift+Tab, one-digit parts") << true << true;
    }
    void aWholeDateAfterTabOrShiftTab()
    {
        QFETCH(bool, back);
        QFETCH(bool, shortParts);
        (back ? w->Edit10 : w->Edit4)->setFocus(Qt::MouseFocusReason);
        press(back ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker);
        for (const QDate &date : {QDate(1980, 2, 1), QDate(1985, 1, 12), QDate(1960, 11, 30)}) {
            typeKeys(typed(picker, date, 0, shortParts));
            QCOMPARE(picker->date(), date);
            press(Qt::Key_Tab);
            press(Qt::Key_Backtab);
        }
    }

    // The field moved on by itself after a full first part; left and entered again, it begins at
    // the first part, and a separator typed there moves on rather than being taken for the one
    // that followed the full part.
    void aSeparatorAfterLeavingAndComingBack()
    {
        w->Edit4->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Tab);
        const QDate date(1980, 3, 15);
        const QString whole = typed(picker, date, 0, false);
        const int firstPart = whole.indexOf(QRegularExpression(QStringLiteral("\\D")));
        typeKeys(whole.left(firstPart));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit10"));
        press(Qt::Key_Backtab);
        typeKeys(whole.mid(firstPart));
        QCOMPARE(picker->date(), date);
        // The same after a click elsewhere and a click back on the second part.
        const QDate next(1975, 7, 28);
        clickPart(0);
        typeKeys(whole.left(firstPart));
        QTest::mouseClick(w->Edit10, Qt::LeftButton);
        clickPart(1);
        typeKeys(typed(picker, next, 1, false));
        QCOMPARE(picker->date(), combined(picker, date, next, 1));
    }

    // F4 and Alt+Down open the calendar; no Alt+arrow changes the date, in the field or in the
    // open calendar, where Alt+Up, Alt+Down and F4 close it again.
    void theCalendarFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void theCalendarFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QDate date = picker->date();
        w->Edit4->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Tab);
        for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}) {
            press(arrow, Qt::AltModifier);
            QCOMPARE(picker->date(), date);
            QVERIFY(!calendarShown(picker));
        }
        for (const Qt::Key close : {Qt::Key_F4, Qt::Key_Up, Qt::Key_Down}) {
            press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(calendarShown(picker));
            QWidget *calendar = QApplication::focusWidget();
            QVERIFY(calendar && calendar->window() != w.get());
            for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}) {
                press(arrow, Qt::AltModifier);
                QCOMPARE(picker->date(), date);
            }
            press(close, close == Qt::Key_F4 ? Qt::NoModifier : Qt::AltModifier);
            QTRY_VERIFY(!calendarShown(picker));
            QCOMPARE(picker->date(), date);
            QTRY_COMPARE(QApplication::focusWidget(), picker);
        }
        // The calendar still picks a date from the keyboard: a day on, then Enter.
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(calendarShown(picker));
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        QTRY_VERIFY(!calendarShown(picker));
        QCOMPARE(picker->date(), date.addDays(1));
    }

    // Opened by a click on its button, the calendar takes the same keys: no Alt+arrow moves its
    // day, and Alt+Up closes it with the date as it was.
    void theCalendarOpenedByTheMouse()
    {
        const QDate date = picker->date();
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
        QTRY_VERIFY(calendarShown(picker));
        for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown})
            press(arrow, Qt::AltModifier);
        QCOMPARE(picker->date(), date);
        press(Qt::Key_Up, Qt::AltModifier);
        QTRY_VERIFY(!calendarShown(picker));
        QCOMPARE(picker->date(), date);
    }
};

QTEST_MAIN(TestDateTyping)
#include "tst_datetyping.moc"
