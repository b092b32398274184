#pragma once

#include "record/LineText.h"
#include "record/RecordCodec.h"

#include <QString>
#include <QStringList>

// One application as Load reads its record, through the record codec: the answers it gives and
// which lines Load would refuse. All line positions come from RecordLayout.
class ApplicationRecord
{
public:
    explicit ApplicationRecord(LineText lines);
    // The record that a file of these bytes holds, as Load reads it.
    static ApplicationRecord fromBytes(const QByteArray &bytes);

    // The answers as Load sets them.
    const Answers &answers() const { return m_reading.answers; }
    // Whether Load refuses the field's line.
    bool refuses(RecordCodec::Field field) const { return m_reading.errors.count(field) > 0; }

    // The line's text, "" when the record has no such line.
    QString text(int line) const { return m_lines.line(line); }
    // The lines the record has, an empty last line included.
    int size() const { return m_lines.size(); }
    // A flag line: ticked only when it is exactly "1".
    bool ticked(int line) const;

    bool isMale() const;
    bool speaks() const;
    bool arrives() const;
    bool needsDormitory() const;
    bool wantsMeeting() const;
    // The status index, as Load would select it, is "Другое".
    bool hasOwnStatus() const;

    // The free-text lines that the record's count covers, without the empty lines at the end.
    QStringList freeText() const;
    // The status as the questionnaire shows it: "Другое: " and the participant's own words for
    // the own status, otherwise the status line's text.
    QString statusText() const;
    // Surname, first name and patronymic, the empty ones left out.
    QString fullName() const;

    // The lines that Load reads as integers: the field, its line and what it holds.
    struct IntegerLine
    {
        RecordCodec::Field field;
        int line;
        const char16_t *what;
    };
    static const IntegerLine IntegerLines[3];

private:
    LineText m_lines;
    RecordCodec::Reading m_reading;
};

// An answer as the table and the pages show it: "да" or "нет".
inline QString yesNo(bool yes)
{
    return yes ? QStringLiteral("да") : QStringLiteral("нет");
}
