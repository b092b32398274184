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
// may type it ("17.04", "17.04.2026"), in the given year unless the text names one; invalid for
// anything else ("Раньше 16 апреля").
QDate travelDay(const QString &text, int year);

} // namespace RecordDates
