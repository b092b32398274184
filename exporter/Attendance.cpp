/*
 * Works out which of a record's questions apply to the participant, so that answers to the others
 * stay out of the result. The constructor narrows step by step: not local, then travelling, then
 * dormitory and meeting. The answer methods and text() read those flags and give an empty string
 * for a question that does not apply.
 */
#include "exporter/Attendance.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Normalise.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

bool Attendance::namesHostCity(const QString &text)
{
    static const QStringList spellings = {QStringLiteral("санкт петербург"), QStringLiteral("с петербург"),
        QStringLiteral("спб"), QStringLiteral("петербург"), QStringLiteral("saint petersburg"),
        QStringLiteral("st petersburg"), QStringLiteral("sankt peterburg"), QStringLiteral("spb")};
    QString s = Normalise::words(text);
    // The leads below end in a space, so the separators are evened out first: "г. санкт-петербург"
    // becomes "г санкт петербург", then "санкт петербург", which must match a spelling whole.
    s.replace(u'-', u' ').replace(u'.', u' ');
    s = s.simplified();
    for (const QString &lead : {QStringLiteral("город "), QStringLiteral("г ")})
        if (s.startsWith(lead))
            s = s.mid(lead.size());
    return spellings.contains(s);
}

// Later flags are computed from earlier ones, so the members must be declared in this order.
Attendance::Attendance(const ApplicationRecord &record)
    : m_record(record)
    , m_local(!RL::travelWritten(record.text(RL::City), record.text(RL::CityTyped)))
    , m_hostCityTakenAsVisiting(!m_local && namesHostCity(record.text(RL::City)))
    , m_travels(!m_local && record.arrives())
    , m_dormitory(m_travels && record.needsDormitory())
    , m_met(m_travels && record.wantsMeeting())
{ }

QString Attendance::residence() const
{
    return m_local ? QStringLiteral("местный") : QStringLiteral("иногородний");
}

QString Attendance::arrivalAnswer() const
{
    // Empty means not asked, as distinct from "нет".
    return m_local ? QString() : yesNo(m_travels);
}

QString Attendance::dormitoryAnswer() const
{
    return m_travels ? yesNo(m_dormitory) : QString();
}

QString Attendance::meetingAnswer() const
{
    return m_travels ? yesNo(m_met) : QString();
}

bool Attendance::asks(int line) const
{
    switch (line) {
    case RL::Arrival:
        return !m_local;
    case RL::Dormitory:
    case RL::MeetWord:
    case RL::MeetMeFlag:
    case RL::ArrivalDate:
    case RL::DepartureDate:
        return m_travels;
    case RL::Passport:
    case RL::PassportIssued:
        return m_dormitory;
    case RL::Station:
    case RL::DepartureCity:
        return m_met;
    // Lines without a condition are asked of everyone; a new conditional line needs its own case.
    default:
        return true;
    }
}

QString Attendance::text(int line) const
{
    return asks(line) ? m_record.text(line) : QString();
}
