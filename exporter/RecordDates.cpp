/*
 * Reads the date texts of a record into QDate values and words days as the questionnaire does. A
 * birth date is tried under each locale of a fixed table and accepted only when the distinct
 * readings come to one, within the picker's range. Travel days go through two patterns, one with a
 * month word and one with a month number; dayOrder first takes off a leading word such as "Раньше"
 * and keeps it as a side.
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
// Must equal the number of entries in locale(), which does not check its index: a larger value
// would read past the array.
constexpr int LocaleCount = 6;

const QStringList &genitiveMonths()
{
    static const QStringList months
        = {QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"), QStringLiteral("апреля"),
            QStringLiteral("мая"), QStringLiteral("июня"), QStringLiteral("июля"), QStringLiteral("августа"),
            QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря")};
    return months;
}

// The month a word names, in any case: the genitive ("апреля"), the nominative ("апрель"), or
// the genitive's first three letters or more ("апр"); 0 for none.
int monthOf(const QString &word)
{
    static const QStringList nominative
        = {QStringLiteral("январь"), QStringLiteral("февраль"), QStringLiteral("март"), QStringLiteral("апрель"),
            QStringLiteral("май"), QStringLiteral("июнь"), QStringLiteral("июль"), QStringLiteral("август"),
            QStringLiteral("сентябрь"), QStringLiteral("октябрь"), QStringLiteral("ноябрь"), QStringLiteral("декабрь")};
    // Only the word is lowered, as both lists are in lower case. Three letters fit one month at
    // most: "мар" gives 3, while "ма", which begins both "марта" and "мая", is too short and gives
    // 0.
    const QString w = word.toLower();
    for (int k = 0; k < 12; ++k)
        if (w == nominative.at(k) || (w.size() >= 3 && genitiveMonths().at(k).startsWith(w)))
            return k + 1;
    return 0;
}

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
        // Equal dates count once, so "05/05/2001" is not ambiguous although both slash orders read
        // it.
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
    // The zero date is tested before the range so that it gets its own message. With any problem
    // reading.date stays invalid, so a caller may use the date without looking at the problem.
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
    // Without the Unicode option \w would match no Russian letter. "17 апр. 2026 г." gives 17,
    // "апр" and 2026.
    static const QRegularExpression named(
        QStringLiteral("^\\s*(\\d{1,2})\\s+(\\w+)\\.?(?:\\s+(\\d{4})(?:\\s*г\\.?)?)?\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression numeric(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?\\.?\\s*$"));
    int day = 0;
    int month = 0;
    QString yearText;
    if (const auto m = named.match(text); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = monthOf(m.captured(2));
        yearText = m.captured(3);
    } else if (const auto n = numeric.match(text); n.hasMatch()) {
        day = n.captured(1).toInt();
        month = n.captured(2).toInt();
        yearText = n.captured(3);
    }
    // Month 0 means that neither pattern matched or that the word names no month. An impossible
    // day such as "31.02" passes on to the QDate constructor, which makes an invalid date of it.
    if (month < 1)
        return {};
    return QDate(yearText.isEmpty() ? year : yearText.toInt(), month, day);
}

DayOrder dayOrder(const QString &text, int year)
{
    static const QRegularExpression side(QStringLiteral("^\\s*(раньше|ранее|до|позднее|позже|после)\\s+(.*)$"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    // "до 16.04" gives side -1 and leaves "16.04" to travelDay. The side is kept even when the
    // rest names no day, so callers must test the date.
    if (const auto m = side.match(text); m.hasMatch()) {
        const QString word = m.captured(1).toLower();
        const bool before
            = word == QStringLiteral("раньше") || word == QStringLiteral("ранее") || word == QStringLiteral("до");
        return {travelDay(m.captured(2), year), before ? -1 : 1};
    }
    return {travelDay(text, year), 0};
}

QString DayOrder::text(int year) const
{
    // Needs a valid date: an invalid one has month 0 and would index the names at -1.
    QString day = QStringLiteral("%1 %2").arg(date.day()).arg(genitiveMonths().at(date.month() - 1));
    if (date.year() != year)
        day += QStringLiteral(" %1").arg(date.year());
    if (side < 0)
        return QStringLiteral("Раньше ") + day;
    if (side > 0)
        return QStringLiteral("Позднее ") + day;
    return day;
}

} // namespace RecordDates
