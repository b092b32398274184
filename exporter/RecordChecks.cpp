#include "exporter/RecordChecks.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/RecordDates.h"
#include "record/InitialTexts.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

namespace {

struct InitialText
{
    int line;
    const char16_t *question;
    const char16_t *text;
    bool prefix; // the examples: any text that still begins with it
};

// The texts the questionnaire's fields show before anyone types; an example counts while the text
// still begins with the example's lead.
constexpr InitialText Untouched[] = {
    {RL::Surname, u"фамилия", InitialTexts::Surname, false},
    {RL::FirstName, u"имя", InitialTexts::FirstName, false},
    {RL::Patronymic, u"отчество", InitialTexts::Patronymic, false},
    {RL::City, u"город", InitialTexts::OtherCity, false},
    {RL::University, u"вуз", InitialTexts::ExampleLead, true},
    {RL::UniversityAbbreviation, u"сокращённое название вуза", InitialTexts::ExampleLead, true},
    {RL::Faculty, u"факультет", InitialTexts::ExampleLead, true},
    {RL::Department, u"кафедра или специализация", InitialTexts::ExampleLead, true},
    {RL::WorkTitle, u"название работы", InitialTexts::WorkTitle, false},
    {RL::ArrivalDate, u"дата приезда", InitialTexts::ArrivalDate, false},
    {RL::DepartureDate, u"дата отъезда", InitialTexts::DepartureDate, false},
    {RL::Passport, u"серия и номер паспорта", InitialTexts::Passport, false},
    {RL::PassportIssued, u"кем и когда выдан паспорт", InitialTexts::PassportIssued, false},
    {RL::Station, u"вокзал", InitialTexts::Station, false},
    {RL::DepartureCity, u"город отправления", InitialTexts::DepartureCity, false},
    {RL::EmailOwner, u"чей e-mail", InitialTexts::EmailOwner, false},
};

const InitialText *initialTextOf(int line)
{
    for (const InitialText &t : Untouched)
        if (t.line == line)
            return &t;
    return nullptr;
}

bool holdsInitialText(const InitialText &t, const QString &value)
{
    const QString initial = QString::fromUtf16(t.text);
    const QString trimmed = value.trimmed();
    return t.prefix ? trimmed.startsWith(initial) : trimmed == initial;
}

QString lineProblem(int line, const QString &question, const QString &text)
{
    return QStringLiteral("строка %1 (%2): %3").arg(line).arg(question, text);
}

bool blank(const ApplicationRecord &record, int line)
{
    return record.text(line).trimmed().isEmpty() || RecordChecks::isInitialText(record, line);
}

} // namespace

namespace RecordChecks {

bool isInitialText(const ApplicationRecord &record, int line)
{
    const InitialText *t = initialTextOf(line);
    return t && holdsInitialText(*t, record.text(line));
}

QStringList of(const ApplicationRecord &record)
{
    QStringList found;
    if (record.size() < RL::TemplateSize)
        found.append(
            QStringLiteral("запись короче макета: нет строк с %1 по %2").arg(record.size()).arg(RL::TemplateSize - 1));

    const RecordDates::Reading birth = RecordDates::birthDate(record.text(RL::BirthDate));
    if (!birth.problem.isEmpty())
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"), birth.problem));

    for (const ApplicationRecord::IntegerLine &integer : ApplicationRecord::IntegerLines) {
        if (record.refuses(integer.field))
            found.append(lineProblem(integer.line, QString::fromUtf16(integer.what),
                QStringLiteral("«%1» - не целое число").arg(record.text(integer.line))));
    }

    const Attendance attendance(record);
    if (attendance.hostCityTakenAsVisiting())
        found.append(lineProblem(RL::City, QStringLiteral("город"),
            QStringLiteral("«%1» - это %2, но не выбранный из списка анкеты, поэтому ответы о приезде сохранены и "
                           "учтены")
                .arg(record.text(RL::City), RL::HostCity)));
    for (const InitialText &t : Untouched)
        if (attendance.asks(t.line) && holdsInitialText(t, record.text(t.line)))
            found.append(lineProblem(t.line, QString::fromUtf16(t.question),
                QStringLiteral("«%1» - начальный текст анкеты, ответа нет").arg(record.text(t.line).trimmed())));

    if (attendance.dormitory() && blank(record, RL::Passport))
        found.append(QStringLiteral("просит место в общежитии, но не указал паспорт"));
    if (attendance.travels() && blank(record, RL::ArrivalDate))
        found.append(QStringLiteral("приедет, но не указал дату приезда"));
    return found;
}

} // namespace RecordChecks
