#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

// Numbers and dates as records hold them.
namespace Conversions {

// Optional leading spaces, then decimal digits with an optional "+" or "-", or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; the value must fit 32 bits, and eight hexadecimal digits wrap
// into negative values. Anything else, trailing spaces included, is refused: false.
bool tryToInt(QStringView text, int *value);

// The date in the locale's short date format, always with a four-digit year, the month as a
// number, ASCII digits and an ASCII separator.
QString formatDate(const QDate &date, const QLocale &locale = QLocale());
// That form as a date format ("dd.MM.yyyy", "M/d/yyyy"), for a date field that shows dates as
// records hold them.
QString dateFormat(const QLocale &locale = QLocale());

// A date in the locale's short date format: numbers in the format's order of day, month and
// year, parted by its separator. A year of at most two digits falls into the 100 years that begin
// 50 years before `today`'s year; a date without a year takes `today`'s year. Anything else is
// refused: false.
bool tryToDate(
    QStringView text, QDate *date, const QLocale &locale = QLocale(), const QDate &today = QDate::currentDate());

} // namespace Conversions
