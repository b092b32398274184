/*
 * Judges one application record by its lines and turns what looks doubtful into Russian remarks. A
 * table pairs lines with the texts their fields start with, and both the yes-or-no checks and the
 * full list of remarks compare answers against it. The full check first tests the record's length,
 * then the date of birth and the integer lines, and then lets Attendance decide which untouched
 * answers and missing travel details matter. Nothing is stored between calls and the record is
 * only read, so the order of the checks shapes only the order of the remarks.
 */
#include "exporter/RecordChecks.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/RecordDates.h"
#include "record/InitialTexts.h"
#include "record/PickerDates.h"
#include "record/RecordLayout.h"

#include <QRegularExpression>

namespace RL = RecordLayout;

namespace {

// One row ties a record line to the starting text of its field. The question is the wording put
// into remarks, while the text is what answers are compared with.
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

// Gives null for a line without a row, which callers must test before use. The pointer leads into
// the constant table, so it stays valid and is not to be freed.
const InitialText *initialTextOf(int line)
{
    for (const InitialText &t : Untouched)
        if (t.line == line)
            return &t;
    return nullptr;
}

// Spaces around the answer are ignored, but case and inner spacing count. With a prefix row, an
// example that was only extended at its end still counts as untouched.
bool holdsInitialText(const InitialText &t, const QString &value)
{
    const QString initial = QString::fromUtf16(t.text);
    const QString trimmed = value.trimmed();
    return t.prefix ? trimmed.startsWith(initial) : trimmed == initial;
}

QString lineProblem(int line, const QString &question, const QString &text)
{
    // Question and text go in through one two-argument call, so a "%1" typed into an answer is
    // shown as it stands instead of being taken for a placeholder.
    return QStringLiteral("строка %1 (%2): %3").arg(line).arg(question, text);
}

// What is wrong with the date of birth as an age in the conference's year; "" for a likely one.
QString ageProblem(const QDate &birth, int year)
{
    // An unreadable date has no age to judge; the caller reports the reading's own problem
    // separately.
    if (!birth.isValid())
        return {};
    // Tested before the age, so that the picker's starting date gets this explanation whatever age
    // it would give.
    if (birth == PickerDates::Initial)
        return QStringLiteral("начальная дата анкеты, вероятно, дату не выбрали");
    if (birth.year() > year)
        return QStringLiteral("позже года конференции (%1)").arg(year);
    // Only the years are subtracted, so the day and month play no part. For 2015, a birth in 2005
    // gives 10 and passes, one in 2006 gives 9 and is remarked on; 1915 gives 100 and passes, 1914
    // does not.
    const int age = year - birth.year();
    if (age < 10 || age > 100)
        return QStringLiteral("невозможный возраст в %1 году (лет: %2)").arg(year).arg(age);
    return {};
}

bool isNameLine(int line)
{
    return line == RL::Surname || line == RL::FirstName || line == RL::Patronymic;
}

// Counts an untouched field as unanswered, so a starting text cannot pass for a passport or an
// arrival date.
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

bool holdsInitialName(const ApplicationRecord &record)
{
    for (const int line : {RL::Surname, RL::FirstName, RL::Patronymic})
        if (!isInitialText(record, line))
            return false;
    return true;
}

bool damaged(const ApplicationRecord &record)
{
    if (record.size() < RL::TemplateSize)
        return true;
    for (const ApplicationRecord::IntegerLine &integer : ApplicationRecord::IntegerLines)
        if (record.refuses(integer.field))
            return true;
    return false;
}

bool wellFormedEmail(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s.]+(\\.[^@\\s.]+)*@[^@\\s.]+(\\.[^@\\s.]+)+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return address.match(text.trimmed()).hasMatch();
}

int answered(const ApplicationRecord &record)
{
    int count = 0;
    for (int line = 0; line < record.size(); ++line) {
        const QString text = record.text(line).trimmed();
        // The condition adds 1 or 0. An unticked box is stored as text, so it has to be excluded
        // separately from empty lines.
        count += !text.isEmpty() && text != RL::Unticked && !isInitialText(record, line);
    }
    return count;
}

QStringList of(const ApplicationRecord &record, int year)
{
    QStringList found;
    // Lines are numbered from 0, so the size is also the number of the first missing line: with 40
    // lines of a 50-line layout, the remark names 40 to 49. The checks go on after it.
    if (record.size() < RL::TemplateSize)
        found.append(
            QStringLiteral("запись короче макета: нет строк с %1 по %2").arg(record.size()).arg(RL::TemplateSize - 1));

    const RecordDates::Reading birth = RecordDates::birthDate(record.text(RL::BirthDate));
    if (!birth.problem.isEmpty())
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"), birth.problem));
    if (const QString age = ageProblem(birth.date, year); !age.isEmpty())
        found.append(lineProblem(RL::BirthDate, QStringLiteral("дата рождения"),
            QStringLiteral("«%1» - %2").arg(record.text(RL::BirthDate), age)));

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
    if (holdsInitialName(record))
        found.append(QStringLiteral("строки %1-%2 (фамилия, имя, отчество): «%3» - начальные тексты анкеты, возможно, "
                                    "ответа нет")
                         .arg(RL::Surname)
                         .arg(RL::Patronymic)
                         .arg(record.fullName()));
    // Name lines are left out because the group check above covers them, and a single one may be
    // genuine. Questions that do not apply to this applicant are skipped, so their untouched
    // fields raise no remark.
    for (const InitialText &t : Untouched)
        if (!isNameLine(t.line) && attendance.asks(t.line) && holdsInitialText(t, record.text(t.line)))
            found.append(lineProblem(t.line, QString::fromUtf16(t.question),
                QStringLiteral("«%1» - начальный текст анкеты, ответа нет").arg(record.text(t.line).trimmed())));

    for (const auto &[line, question] : {std::pair(RL::ContactEmail, u"контактный e-mail"),
             std::pair(RL::PublicationEmail, u"e-mail для сборника тезисов")}) {
        const QString email = record.text(line).trimmed();
        // A missing contact address is remarked on only if the record reaches that line; otherwise
        // the remark on its length already covers it. An empty publication address passes
        // silently, but a malformed one is reported for either line.
        if (email.isEmpty() && line == RL::ContactEmail && line < record.size())
            found.append(lineProblem(line, QString::fromUtf16(question), QStringLiteral("адрес не указан")));
        else if (!email.isEmpty() && !wellFormedEmail(email))
            found.append(
                lineProblem(line, QString::fromUtf16(question), QStringLiteral("«%1» - не адрес e-mail").arg(email)));
    }

    // These last two remarks join an answer to the need for it, so they can appear beside the
    // remark that the same field still holds its starting text.
    if (attendance.dormitory() && blank(record, RL::Passport))
        found.append(QStringLiteral("просит место в общежитии, но не указал паспорт"));
    if (attendance.travels() && blank(record, RL::ArrivalDate))
        found.append(QStringLiteral("приедет, но не указал дату приезда"));
    return found;
}

} // namespace RecordChecks
