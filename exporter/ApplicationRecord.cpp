/*
 * Decodes a record's lines once, at construction, and answers questions about the result. The
 * yes/no answers, the free text and the name come from the codec's reading, while ticked() and the
 * text of a listed status go back to the raw lines. The methods here only read these two members.
 */
#include "exporter/ApplicationRecord.h"

#include "record/RecordBytes.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

const ApplicationRecord::IntegerLine ApplicationRecord::IntegerLines[3] = {
    {RecordCodec::Field::Status, RL::StatusIndex, u"номер статуса"},
    {RecordCodec::Field::Genre, RL::GenreIndex, u"номер жанра"},
    {RecordCodec::Field::FreeText, RL::FreeTextCount, u"число строк о себе"},
};

// m_reading is decoded from m_lines, not from the moved-from parameter, so m_lines must stay
// declared before it in the class.
ApplicationRecord::ApplicationRecord(LineText lines)
    : m_lines(std::move(lines))
    , m_reading(RecordCodec::read(m_lines))
{ }

ApplicationRecord ApplicationRecord::fromBytes(const QByteArray &bytes)
{
    LineText lines;
    RecordBytes::setContent(lines, bytes);
    return ApplicationRecord(std::move(lines));
}

bool ApplicationRecord::ticked(int line) const
{
    return RL::isTicked(text(line));
}

bool ApplicationRecord::isMale() const
{
    return answers().sex == 0;
}

bool ApplicationRecord::speaks() const
{
    return answers().talk;
}

bool ApplicationRecord::arrives() const
{
    return answers().arrival;
}

bool ApplicationRecord::needsDormitory() const
{
    return answers().dormitory;
}

bool ApplicationRecord::wantsMeeting() const
{
    return answers().meetMe;
}

bool ApplicationRecord::hasOwnStatus() const
{
    // The codec keeps the index within the list, as the status group does: "Другое" is the last.
    return answers().status == RL::OtherStatusIndex;
}

QString ApplicationRecord::statusText() const
{
    if (!hasOwnStatus())
        return text(RL::Status);
    return QStringLiteral("Другое: ") + answers().ownStatus;
}

QStringList ApplicationRecord::freeText() const
{
    // Only empty lines at the end go: "a", "", "b", "" becomes "a", "", "b"; a line of spaces
    // stays.
    QStringList lines = answers().freeTextLines();
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString ApplicationRecord::fullName() const
{
    QStringList parts;
    for (const QString *part : {&answers().surname, &answers().firstName, &answers().patronymic}) {
        // A part of nothing but spaces counts as empty, so the join leaves no stray space.
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(u' ');
}
