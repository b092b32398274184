#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class ApplicationRecord;

// What tells whether two records are one person's. The name alone does not: namesakes are two
// people. A value is evidence only when it was given: not empty, not the questionnaire's initial
// text or date.
namespace Identity {

// The surname and first name in either order, compared as a person reads them (Normalise); ""
// for a record without them, or one whose three name fields all hold their initial texts.
QString nameKey(const ApplicationRecord &record);
// The patronymic as compared, "" when there is none.
QString patronymic(const ApplicationRecord &record);

// What a record gives beyond the name, read once: the date of birth (invalid when not given),
// the passport's letters and digits, the e-mail addresses in lower case.
struct Evidence
{
    QDate birthDate;
    QString passport;
    QStringList emails;
};
Evidence evidence(const ApplicationRecord &record);

// The evidence beyond the name that both records give alike, by its Russian name ("дата
// рождения", "паспорт", "e-mail"); empty when there is none.
QStringList sharedEvidence(const Evidence &a, const Evidence &b);

// A participant's number, the same in every run for the same answers: six digits from a hash of
// the name (as nameKey and patronymic compare it) and the first evidence given, the date of
// birth, else the passport, else an e-mail address.
QString participantNumber(const ApplicationRecord &record);

} // namespace Identity
