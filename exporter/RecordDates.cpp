/*
 * Reads dates typed in free form. birthDate tries the text against several locales and accepts it
 * only when they agree on one day within the limits, explaining a refusal in the reading's problem
 * text. travelDay matches two day-and-month patterns, takes a missing year from the caller and
 * signals failure just by an invalid date.
 */
#include "exporter/RecordDates.h"

#include "record/Conversions.h"
#include "record/PickerDates.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Locales whose short formats give the numeric date forms that records hold.
const QLocale &locale(int k)
{
    // The order decides which two readings an ambiguous date's message names first.
    static const QLocale locales[] = {
        QLocale(QLocale::Russian, QLocale::Russia), // dd.MM.yyyy
        QLocale(QLocale::Swedish, QLocale::Sweden), // yyyy-MM-dd
        QLocale(QLocale::Dutch, QLocale::Netherlands), // dd-MM-yyyy
        QLocale(QLocale::English, QLocale::UnitedKingdom), // dd/MM/yyyy
        QLocale(QLocale::English, QLocale::UnitedStates), // M/d/yy
        QLocale(QLocale::Chinese, QLocale::China), // yyyy/M/d
    };
    return locales[k];
}
// Must equal the number of locales above; a larger value would index past the array.
constexpr int LocaleCount = 6;

QString shown(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

namespace RecordDates {

Reading birthDate(const QString &text)
{
    QList<QDate> readings;
    for (int k = 0; k < LocaleCount; ++k) {
        QDate date;
        // Equal days count once. If one locale reads 03/04/1990 as 3 April and another as 4 March,
        // two readings remain, while 04/04/1990 leaves one.
        if (Conversions::tryToDate(text, &date, locale(k)) && !readings.contains(date))
            readings.append(date);
    }
    Reading reading;
    if (readings.isEmpty()) {
        reading.problem = QStringLiteral("«%1» - не дата").arg(text);
        return reading;
    }
    if (readings.size() > 1) {
        reading.problem = QStringLiteral("«%1» читается двояко: %2 или %3 (день.месяц.год)")
                              .arg(text, shown(readings.at(0)), shown(readings.at(1)));
        return reading;
    }
    const QDate date = readings.constFirst();
    // Tested before the range so that the zero date gets its own message. Both limits are
    // themselves accepted.
    if (date == PickerDates::Zero)
        reading.problem = QStringLiteral("«%1» - нулевая дата, анкета её не примет").arg(text);
    else if (date < PickerDates::First || date > PickerDates::Last)
        reading.problem = QStringLiteral("«%1» - дата вне пределов анкеты (с %2 по %3)")
                              .arg(text, shown(PickerDates::First), shown(PickerDates::Last));
    else
        reading.date = date;
    return reading;
}

QDate travelDay(const QString &text, int year)
{
    static const QStringList months
        = {QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"), QStringLiteral("апреля"),
            QStringLiteral("мая"), QStringLiteral("июня"), QStringLiteral("июля"), QStringLiteral("августа"),
            QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря")};
    // The Unicode option lets \w match Cyrillic letters; without it no Russian month name would
    // fit. The year is optional, with or without "г." after it.
    static const QRegularExpression named(
        QStringLiteral("^\\s*(\\d{1,2})\\s+(\\w+)(?:\\s+(\\d{4})(?:\\s*г\\.?)?)?\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression numeric(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?\\.?\\s*$"));
    int day = 0;
    int month = 0;
    QString yearText;
    if (const auto m = named.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        // An unknown word gives index -1 and so month 0, refused below; "мая" has index 4 and
        // gives 5.
        month = int(months.indexOf(m.captured(2).toLower())) + 1;
        yearText = m.captured(3);
    } else if (const auto n = numeric.match(text); n.hasMatch()) {
        day = n.captured(1).toInt();
        month = n.captured(2).toInt();
        yearText = n.captured(3);
    }
    // Month is also 0 when neither pattern matched. Too large a month or day, as in 31.02, passes
    // on and makes the QDate invalid.
    if (month < 1)
        return {};
    return QDate(yearText.isEmpty() ? year : yearText.toInt(), month, day);
}

} // namespace RecordDates
