/*
 * Checks the reading of integers and dates from text and the writing of dates, by tables of texts
 * with the value expected or a refusal. Both readers return whether the text was accepted and put
 * the result through a pointer, so the tests look at the value just when success is expected.
 * Dates depend on a locale for order and separator, and on a current day for a missing or
 * shortened year. Where that day matters the tests pass a fixed one, so the results do not change
 * with the calendar.
 */
#include "record/Conversions.h"
#include "record/Errors.h"

#include <QTest>

class TestConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Accepted are leading spaces, then a decimal number with an optional sign or a hexadecimal
    // one after $, x or 0x, with nothing following. For a refused text the value column is just a
    // filler.
    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << QStringLiteral("0") << true << 0;
        QTest::newRow("plain") << QStringLiteral("253") << true << 253;
        QTest::newRow("leading spaces") << QStringLiteral("   3") << true << 3;
        QTest::newRow("plus") << QStringLiteral("+7") << true << 7;
        QTest::newRow("minus") << QStringLiteral("-1") << true << -1;
        QTest::newRow("leading zeros") << QStringLiteral("0000000000042") << true << 42;
        QTest::newRow("max") << QStringLiteral("2147483647") << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot
        // be written as a negated int literal.
        QTest::newRow("min") << QStringLiteral("-2147483648") << true << int(-2147483647 - 1);
        QTest::newRow("dollar hex") << QStringLiteral("$3") << true << 3;
        QTest::newRow("x hex") << QStringLiteral("x1F") << true << 31;
        QTest::newRow("X hex") << QStringLiteral("Xff") << true << 255;
        QTest::newRow("0x hex") << QStringLiteral("0x10") << true << 16;
        // Prefix and digits may mix upper and lower case: A is 10 and B is 11, so 10 * 16 + 11 =
        // 171.
        QTest::newRow("0X hex") << QStringLiteral("0XaB") << true << 171;
        QTest::newRow("spaces then hex") << QStringLiteral("  $A") << true << 10;
        // Hexadecimal digits give the 32 bits of the result, so values from $80000000 up become
        // negative. Decimal text has no such wrap: 2147483648 is refused below.
        QTest::newRow("eight hex digits wrap") << QStringLiteral("$FFFFFFFF") << true << -1;
        QTest::newRow("hex sign bit") << QStringLiteral("$80000000") << true << int(-2147483647 - 1);
        // Nine digits, but the leading zeros do not count towards the limit. "$100000000" below
        // needs more than 32 bits and is refused.
        QTest::newRow("hex leading zeros") << QStringLiteral("$000000001") << true << 1;

        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("spaces only") << QStringLiteral("   ") << false << 0;
        // Spaces are allowed in front but not behind, and a tab is not accepted as a space in
        // front either.
        QTest::newRow("trailing space") << QStringLiteral("3 ") << false << 0;
        QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
        QTest::newRow("space after sign") << QStringLiteral("- 3") << false << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0;
        QTest::newRow("decimal point") << QStringLiteral("3.0") << false << 0;
        QTest::newRow("too big") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("too small") << QStringLiteral("-2147483649") << false << 0;
        QTest::newRow("huge") << QStringLiteral("99999999999999999999") << false << 0;
        QTest::newRow("nine hex digits") << QStringLiteral("$100000000") << false << 0;
        QTest::newRow("dollar alone") << QStringLiteral("$") << false << 0;
        QTest::newRow("0x alone") << QStringLiteral("0x") << false << 0;
        QTest::newRow("bad hex") << QStringLiteral("$G") << false << 0;
        QTest::newRow("hex with trailing space") << QStringLiteral("$1 ") << false << 0;
        QTest::newRow("tab before") << QStringLiteral("\t3") << false << 0;
        // Unicode classes this character and the next as digits, so a reader built on
        // QChar::isDigit would let them through. Just 0 to 9 count.
        QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663") << false << 0;
        QTest::newRow("full-width digit") << QStringLiteral("\uFF13") << false << 0;
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // No row expects this number, so a call that reports success without writing a result
        // fails the comparison, even for the text "0".
        int read = -12345;
        QCOMPARE(Conversions::tryToInt(text, &read), valid);
        if (valid)
            QCOMPARE(read, value);
    }

    // Each text is tested both ways: the date must be written as this text, and the text must read
    // back as the same date. In the C locale the month is written as a two-digit number while the
    // day has no leading zero.
    void formatsWithFourDigitYear_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        QTest::newRow("ru") << ru << QDate(2001, 1, 1) << QStringLiteral("01.01.2001");
        QTest::newRow("ru old") << ru << QDate(1970, 12, 31) << QStringLiteral("31.12.1970");
        QTest::newRow("C month by name") << QLocale::c() << QDate(1970, 3, 5) << QStringLiteral("5.03.1970");
        QTest::newRow("us") << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(1999, 11, 2)
                            << QStringLiteral("11/2/1999");
        QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << QDate(1985, 6, 7)
                            << QStringLiteral("07.06.1985");
    }
    void formatsWithFourDigitYear()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(Conversions::formatDate(date, locale), text);
        QDate read;
        // No current day is passed, as a year of four digits does not depend on it.
        QVERIFY(Conversions::tryToDate(text, &read, locale));
        QCOMPARE(read, date);
    }

    // The rows assume the day fixed in the test, 1 June 2002. Years of one or two digits fall in
    // the hundred years from 1952 to 2051, so 40 gives 2040, 60 gives 1960 and 5 gives 2005. Three
    // digits are taken as they stand, and a missing year becomes 2002.
    void dates_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: the text is refused
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        const QLocale c = QLocale::c();
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale iso(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("ru full") << ru << QStringLiteral("01.01.2001") << QDate(2001, 1, 1);
        QTest::newRow("ru single digits") << ru << QStringLiteral("1.2.1990") << QDate(1990, 2, 1);
        QTest::newRow("ru spaces") << ru << QStringLiteral(" 1 . 2 . 1990 ") << QDate(1990, 2, 1);
        QTest::newRow("ru two-digit 40") << ru << QStringLiteral("01.01.40") << QDate(2040, 1, 1);
        QTest::newRow("ru two-digit 60") << ru << QStringLiteral("01.01.60") << QDate(1960, 1, 1);
        QTest::newRow("ru one-digit year") << ru << QStringLiteral("01.01.5") << QDate(2005, 1, 1);
        QTest::newRow("ru three-digit year") << ru << QStringLiteral("01.01.999") << QDate(999, 1, 1);
        QTest::newRow("ru no year") << ru << QStringLiteral("5.3") << QDate(2002, 3, 5);
        // This day is read like any other and not taken for a missing date.
        QTest::newRow("ru zero date") << ru << QStringLiteral("30.12.1899") << QDate(1899, 12, 30);
        QTest::newRow("us month first") << us << QStringLiteral("3/5/70") << QDate(1970, 3, 5);
        QTest::newRow("us no year") << us << QStringLiteral("3/5") << QDate(2002, 3, 5);
        QTest::newRow("C month by name") << c << QStringLiteral("5.3.1970") << QDate(1970, 3, 5);
        QTest::newRow("iso year first") << iso << QStringLiteral("1999-11-02") << QDate(1999, 11, 2);
        // Without a year the remaining two numbers keep the locale's order, here month before day.
        QTest::newRow("iso no year") << iso << QStringLiteral("11-02") << QDate(2002, 11, 2);

        QTest::newRow("empty") << ru << QString() << QDate();
        // The separator must be the locale's own.
        QTest::newRow("wrong separator") << ru << QStringLiteral("01/01/2001") << QDate();
        QTest::newRow("day 32") << ru << QStringLiteral("32.01.2001") << QDate();
        QTest::newRow("month 13") << ru << QStringLiteral("01.13.2001") << QDate();
        QTest::newRow("29 February 2001") << ru << QStringLiteral("29.02.2001") << QDate();
        QTest::newRow("29 February 2000") << ru << QStringLiteral("29.02.2000") << QDate(2000, 2, 29);
        // Four digits are not shortened to a two-digit year, so this does not become 2000. QDate
        // has no year 0.
        QTest::newRow("year 0") << ru << QStringLiteral("01.01.0000") << QDate();
        QTest::newRow("five-digit year") << ru << QStringLiteral("01.01.20011") << QDate();
        QTest::newRow("trailing text") << ru << QStringLiteral("01.01.2001x") << QDate();
        QTest::newRow("time after") << ru << QStringLiteral("01.01.2001 10:00") << QDate();
        // Two or three numbers make a date. One or four do not, nor does a separator with nothing
        // after it.
        QTest::newRow("only a number") << ru << QStringLiteral("2001") << QDate();
        QTest::newRow("trailing separator") << ru << QStringLiteral("01.01.") << QDate();
        QTest::newRow("four numbers") << ru << QStringLiteral("1.1.1.1") << QDate();
        QTest::newRow("sign") << ru << QStringLiteral("-1.01.2001") << QDate();
    }
    void dates()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // With the real current day, "5.3" and the two-digit years would give other dates in other
        // years.
        const QDate today(2002, 6, 1);
        QDate read;
        // An invalid expected date marks a text to be refused, so its validity is also the
        // expected return value.
        QCOMPARE(Conversions::tryToDate(text, &read, locale, today), date.isValid());
        if (date.isValid())
            QCOMPARE(read, date);
    }

    // Tests both edges of the window, which starts 50 years before the current year. For 2026 it
    // runs from 1976 to 2075, so 75 is its last year and 76, one higher, falls back to its first.
    void windowFollowsTheCurrentYear()
    {
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        QDate read;
        QVERIFY(Conversions::tryToDate(QStringLiteral("1.1.75"), &read, ru, QDate(2026, 1, 1)));
        QCOMPARE(read, QDate(2075, 1, 1));
        QVERIFY(Conversions::tryToDate(QStringLiteral("1.1.76"), &read, ru, QDate(2026, 1, 1)));
        QCOMPARE(read, QDate(1976, 1, 1));
    }
};

// The conversions need no window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
