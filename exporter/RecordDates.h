#pragma once

#include <QDate>
#include <QString>

// Dates as records hold them, read the same whatever the locale the exporter runs under.
namespace RecordDates {

struct Reading
{
    QDate date; // invalid when the text is not read as one date
    QString problem; // "" when the date is one the questionnaire would take
};

// The date of birth, which Save writes in the participant's short date format with a four-digit
// year: day.month.year, year-month-day, day-month-year, or with "/" day/month/year or
// month/day/year (a text that reads both ways is reported, not guessed). The questionnaire's date
// picker refuses the zero date and dates outside its range, and so does this.
Reading birthDate(const QString &text);

// An arrival or departure day as the questionnaire offers it ("17 апреля") or as a participant
// may type it ("17.04", "17.04.2026", "17 АПРЕЛЯ", "17 апр."), in the given year unless the text
// names one; invalid for anything else ("Раньше 16 апреля", "на днях").
QDate travelDay(const QString &text, int year);

// A day as a place in the order of days: the day, and whether the text means a time before it
// ("Раньше 16 апреля", "до 16.04"), the day itself, or a time after it ("Позднее 21 апреля");
// the date is invalid for a text that names no day.
struct DayOrder
{
    QDate date;
    int side = 0; // -1 before the day, 0 on it, 1 after it

    bool operator<(const DayOrder &other) const { return date != other.date ? date < other.date : side < other.side; }
    bool operator==(const DayOrder &other) const { return date == other.date && side == other.side; }
    // As the questionnaire writes it: "17 апреля", "Раньше 16 апреля", "Позднее 21 апреля", with
    // the year when it is not the given one.
    QString text(int year) const;
};
DayOrder dayOrder(const QString &text, int year);

} // namespace RecordDates
