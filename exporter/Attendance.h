#pragma once

#include <QString>

class ApplicationRecord;

// Who comes to the conference and which travel questions apply, one rule for the table, the
// workbook and the pages. A participant is local when Save wrote no travel answers, as for the
// host city chosen in the city box (RecordLayout::travelWritten): what those lines hold is stale.
// A visiting participant is asked whether they come; the dates, the dormitory and the meeting
// only when they do; the passport only with a dormitory place; the station and the departure
// city only when met.
class Attendance
{
public:
    explicit Attendance(const ApplicationRecord &record);

    // Whether the text names the host city, however spelt: any case, "ё" or "е", with or without
    // "г." or "город" before it, with a space or a dot for the hyphen, or its usual short forms
    // ("СПб").
    static bool namesHostCity(const QString &text);

    bool local() const { return m_local; }
    // The city reads as the host city but was not taken as it, so the travel answers were saved
    // and count: "санкт-петербург" typed in the box, or the host city typed beside it, in any
    // spelling ("СПб", "г. Санкт-Петербург", "Санкт Петербург").
    bool hostCityTakenAsVisiting() const { return m_hostCityTakenAsVisiting; }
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
    bool m_hostCityTakenAsVisiting;
    bool m_travels;
    bool m_dormitory;
    bool m_met;
};
