#include "exporter/ApplicationRecord.h"

#include "record/Conversions.h"
#include "record/Errors.h"
#include "record/PickerDates.h"
#include "record/RecordBytes.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

namespace {

QString lineProblem(int line, const QString &what, const QString &message)
{
    return QStringLiteral("строка %1 (%2): %3").arg(line).arg(what, message);
}

} // namespace

const ApplicationRecord::IntegerLine ApplicationRecord::IntegerLines[3] = {
    {RL::StatusIndex, u"номер статуса"},
    {RL::GenreIndex, u"номер жанра"},
    {RL::FreeTextCount, u"число строк о себе"},
};

ApplicationRecord::ApplicationRecord(LineText lines)
    : m_lines(std::move(lines))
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
    return text(RL::SexCode) == RL::Male;
}

bool ApplicationRecord::speaks() const
{
    return RL::TalkWords.isYes(text(RL::Talk));
}

bool ApplicationRecord::arrives() const
{
    return RL::ArrivalWords.isYes(text(RL::Arrival));
}

bool ApplicationRecord::needsDormitory() const
{
    return RL::DormitoryWords.isYes(text(RL::Dormitory));
}

bool ApplicationRecord::wantsMeeting() const
{
    return ticked(RL::MeetMeFlag);
}

bool ApplicationRecord::hasOwnStatus() const
{
    // Load selects the last item for any index beyond it, and "Другое" is the last.
    int index = 0;
    return Conversions::tryToInt(text(RL::StatusIndex), &index) && index >= RL::OtherStatusIndex;
}

QString ApplicationRecord::statusText() const
{
    if (!hasOwnStatus())
        return text(RL::Status);
    return QStringLiteral("Другое: ") + text(RL::OwnStatus);
}

QString ApplicationRecord::summary(int line) const
{
    const QString s = text(line);
    const QString lead = QStringLiteral(", ");
    return s.startsWith(lead) ? s.mid(lead.size()) : s;
}

QStringList ApplicationRecord::freeText() const
{
    int count = 0;
    if (!Conversions::tryToInt(text(RL::FreeTextCount), &count) || count <= 0)
        return {};
    // A count beyond the record's end covers only the lines that are there.
    const int last = int(qMin(qint64(RL::FreeTextFirst) + count, qint64(m_lines.lineCount())));
    QStringList lines;
    for (int i = RL::FreeTextFirst; i < last; ++i)
        lines.append(text(i));
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString ApplicationRecord::fullName() const
{
    QStringList parts;
    for (int line : {RL::Surname, RL::FirstName, RL::Patronymic}) {
        const QString part = text(line).trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

QStringList ApplicationRecord::problems() const
{
    QStringList found;
    if (m_lines.lineCount() < RL::TemplateLines)
        found.append(QStringLiteral("запись короче макета: нет строк с %1 по %2")
                         .arg(m_lines.lineCount())
                         .arg(RL::TemplateLines - 1));

    const QString birth = text(RL::BirthDate);
    QDate date;
    if (!Conversions::tryToDate(birth, &date))
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"), Messages::notAValidDate(birth)));
    else if (date == PickerDates::Zero)
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"), Messages::dateNeedsCheckbox()));
    else if (date < PickerDates::First || date > PickerDates::Last)
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"), Messages::failedToSetCalendarDate()));

    for (const IntegerLine &integer : IntegerLines) {
        int value = 0;
        const QString s = text(integer.line);
        if (!Conversions::tryToInt(s, &value))
            found.append(lineProblem(integer.line, QString::fromUtf16(integer.what), Messages::notAValidInteger(s)));
    }
    return found;
}
