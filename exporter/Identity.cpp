/*
 * Reduces a record's answers to forms that can be compared between records, an empty or invalid
 * value standing for an answer not given. The same evidence serves the comparison of two records
 * and the participant's number, so a change to how it is built can also change the numbers.
 */
#include "exporter/Identity.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Normalise.h"
#include "exporter/RecordChecks.h"
#include "exporter/RecordDates.h"
#include "record/PickerDates.h"
#include "record/RecordLayout.h"

#include <QCryptographicHash>

#include <algorithm>

namespace RL = RecordLayout;

namespace {

// The date of birth, invalid when it is not read as one or is the picker's initial date.
QDate birthDate(const ApplicationRecord &record)
{
    const QDate date = RecordDates::birthDate(record.text(RL::BirthDate)).date;
    // Left in, the initial date would make all who never touched the picker share a birthday.
    return date == PickerDates::Initial ? QDate() : date;
}

// The passport's letters and digits, "" when none is given.
QString passport(const ApplicationRecord &record)
{
    if (RecordChecks::isInitialText(record, RL::Passport))
        return {};
    // Spacing and punctuation are dropped: "12 34-567890" gives "1234567890".
    QString kept;
    for (const QChar c : Normalise::words(record.text(RL::Passport)))
        if (c.isLetterOrNumber())
            kept.append(c);
    return kept;
}

// The e-mail addresses given, in lower case.
QStringList emails(const ApplicationRecord &record)
{
    QStringList found;
    // The contact address comes first, and participantNumber takes the first one found.
    for (const int line : {RL::ContactEmail, RL::PublicationEmail}) {
        const QString text = record.text(line).trimmed();
        if (RecordChecks::wellFormedEmail(text) && !found.contains(text.toCaseFolded()))
            found.append(text.toCaseFolded());
    }
    return found;
}

} // namespace

namespace Identity {

QString nameKey(const ApplicationRecord &record)
{
    if (RecordChecks::holdsInitialName(record))
        return {};
    QStringList words = Normalise::words(record.text(RL::Surname) + u' ' + record.text(RL::FirstName))
                            .split(u' ', Qt::SkipEmptyParts);
    // Sorting makes the order of the fields irrelevant: "Пётр Иванов" and "Иванов Пётр" both give
    // "иванов петр".
    std::sort(words.begin(), words.end());
    return words.join(u' ');
}

QString patronymic(const ApplicationRecord &record)
{
    return Normalise::words(record.text(RL::Patronymic));
}

Evidence evidence(const ApplicationRecord &record)
{
    return {birthDate(record), passport(record), emails(record)};
}

QStringList sharedEvidence(const Evidence &a, const Evidence &b)
{
    QStringList shared;
    // Two invalid dates compare equal, so validity is tested first, as emptiness is for the
    // passport.
    if (a.birthDate.isValid() && a.birthDate == b.birthDate)
        shared.append(QStringLiteral("дата рождения"));
    if (!a.passport.isEmpty() && a.passport == b.passport)
        shared.append(QStringLiteral("паспорт"));
    if (std::any_of(a.emails.cbegin(), a.emails.cend(), [&](const QString &e) { return b.emails.contains(e); }))
        shared.append(QStringLiteral("e-mail"));
    return shared;
}

QString participantNumber(const ApplicationRecord &record)
{
    const Evidence given = evidence(record);
    // An invalid date gives an empty string, which lets the passport and then the e-mail step in.
    QString first = given.birthDate.toString(Qt::ISODate);
    if (first.isEmpty())
        first = given.passport;
    if (first.isEmpty())
        first = given.emails.value(0);
    const QString key = nameKey(record) + u'|' + patronymic(record) + u'|' + first;
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    quint32 value = 0;
    for (int k = 0; k < 4; ++k)
        value = value << 8 | uchar(digest.at(k));
    // The remainder is 0 to 899999, so the number always has six digits: 4294967295 leaves 167295
    // and gives 267295.
    return QString::number(100000 + value % 900000);
}

} // namespace Identity
