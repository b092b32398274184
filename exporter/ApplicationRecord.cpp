#include "exporter/ApplicationRecord.h"

#include "record/RecordLayout.h"

namespace RL = RecordLayout;

namespace {

QString lineProblem(int line, const QString &what, const QString &message)
{
    return QStringLiteral("строка %1 (%2): %3").arg(line).arg(what, message);
}

} // namespace

ApplicationRecord::ApplicationRecord(LineText lines)
    : m_lines(std::move(lines))
    , m_reading(RecordCodec::read(m_lines))
{ }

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
    return answers().status == RL::OtherStatusIndex;
}

QString ApplicationRecord::summary(int line) const
{
    const QString s = text(line);
    const QString lead = QStringLiteral(", ");
    return s.startsWith(lead) ? s.mid(lead.size()) : s;
}

QStringList ApplicationRecord::freeText() const
{
    QStringList lines = answers().freeText;
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString ApplicationRecord::fullName() const
{
    QStringList parts;
    for (const QString *part : {&answers().surname, &answers().firstName, &answers().patronymic}) {
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts.join(u' ');
}

QStringList ApplicationRecord::problems() const
{
    QStringList found;
    if (m_lines.size() < RL::TemplateSize)
        found.append(
            QStringLiteral("запись короче макета: нет строк с %1 по %2").arg(m_lines.size()).arg(RL::TemplateSize - 1));

    using RecordCodec::Field;
    const struct
    {
        Field field;
        int line;
        const char16_t *what;
    } fields[] = {
        {Field::BirthDate, RL::BirthDate, u"дата рождения"},
        {Field::Status, RL::StatusIndex, u"номер статуса"},
        {Field::Genre, RL::GenreIndex, u"номер жанра"},
        {Field::FreeText, RL::FreeTextCount, u"число строк о себе"},
    };
    for (const auto &f : fields) {
        if (const auto it = m_reading.errors.find(f.field); it != m_reading.errors.end())
            found.append(lineProblem(f.line, QString::fromUtf16(f.what), it->second));
    }
    return found;
}
