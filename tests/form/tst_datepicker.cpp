/*
 * Checks the date a new DatePicker holds, how it writes that date, and which dates setPickerDate
 * takes or refuses. A refused date raises a PlatformError and must leave the earlier date in
 * place. The expected text depends on the locale the tests run in, while the accepted and refused
 * dates are fixed tables that meet at the edges of the range.
 */
#include "form/DatePicker.h"
#include "record/Conversions.h"
#include "record/Errors.h"

#include <QHash>
#include <QLocale>
#include <QTest>

class TestDatePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnTheFirstOf2001()
    {
        DatePicker picker(nullptr);
        QCOMPARE(picker.date(), QDate(2001, 1, 1));
        QVERIFY(picker.calendarPopup());
        QCOMPARE(picker.displayFormat(), Conversions::dateFormat());
        QCOMPARE(picker.text(), Conversions::formatDate(QDate(2001, 1, 1)));
    }

    // The picker shows its date as the locale the program runs in writes dates, with all four
    // digits of the year; C names the month, which the picker writes as a number.
    void showsTheLocalesShortDate()
    {
        // Keyed by locale name; a run under a locale not listed here fails with a message naming
        // it, rather than being skipped.
        const QHash<QString, QString> shown {{QStringLiteral("ru_RU"), QStringLiteral("01.01.2001")},
            {QStringLiteral("en_US"), QStringLiteral("1/1/2001")}, {QStringLiteral("C"), QStringLiteral("1.01.2001")}};
        const QString locale = QLocale::system().name();
        QVERIFY2(shown.contains(locale), qPrintable(QStringLiteral("no date given for %1").arg(locale)));
        DatePicker picker(nullptr);
        QCOMPARE(picker.text(), shown.value(locale));
    }

    void setsDatesInItsRange_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("ordinary") << QDate(1980, 5, 17);
        // The lowest date accepted; failures refuses the day before it, 1752-09-13.
        QTest::newRow("first of the range") << QDate(1752, 9, 14);
        QTest::newRow("last of the range") << QDate(9999, 12, 31);
        // Only 1899-12-30 is refused here, so its neighbour has to pass.
        QTest::newRow("day after the zero date") << QDate(1899, 12, 31);
    }

    void setsDatesInItsRange()
    {
        QFETCH(QDate, date);
        DatePicker picker(nullptr);
        picker.setPickerDate(date);
        QCOMPARE(picker.date(), date);
    }

    // A failed set keeps the date the picker had.
    void failures_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QString checkbox = QStringLiteral("You must be in ShowCheckbox mode to set to this date");
        const QString range = QStringLiteral("Failed to set calendar date or time");
        // This date lies inside the range and is still refused, with a message of its own, so a
        // range check alone doesn't cover it.
        QTest::newRow("zero date") << QDate(1899, 12, 30) << checkbox;
        QTest::newRow("before the range") << QDate(1752, 9, 13) << range;
        QTest::newRow("after the range") << QDate(10000, 1, 1) << range;
        // A null QDate gets the same message as a date out of range.
        QTest::newRow("no date") << QDate() << range;
    }

    void failures()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        DatePicker picker(nullptr);
        // Differs from the starting date 2001-01-01, so the last check tells a kept date from one
        // reset to the default.
        picker.setPickerDate(QDate(1990, 3, 8));
        try {
            picker.setPickerDate(date);
            QFAIL("no error");
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(picker.date(), QDate(1990, 3, 8));
    }
};

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
