#pragma once

#include <QString>

class ApplicationRecord;

// Who comes to the conference and which travel questions apply, one rule for the table, the
// workbook and the pages. A participant from the host city is local: the questionnaire asks no
// travel questions (Save writes none, so what the lines hold is stale). A visiting participant is
// asked whether they come; the dates, the dormitory and the meeting only when they do; the
// passport only with a dormitory place; the station and the departure city only when met.
class Attendance
{
public:
    explicit Attendance(const ApplicationRecord &record);

    bool local() const { return m_local; }
    // A visiting participant who comes.
    bool travels() const { return m_travels; }
    bool dormitory() const { return m_dormitory; }
    bool met() const { return m_met; }

    // "местный" or "иногородний".
    QString residence() const;
    // The answers as cells: "да" or "нет", "" where the question does not apply.
    QString arrivalAnswer() const;
    QString dormitoryAnswer() const;
    QString meetingAnswer() const;
    // A travel line's text (arrival and departure dates, passport, station, departure city),
    // "" where its question does not apply; any other line as it is.
    QString text(int line) const;
    // Whether the line's question applies.
    bool asks(int line) const;

private:
    const ApplicationRecord &m_record;
    bool m_local;
    bool m_travels;
    bool m_dormitory;
    bool m_met;
};
