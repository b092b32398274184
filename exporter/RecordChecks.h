#pragma once

#include <QStringList>

class ApplicationRecord;

// What an organiser should look at in one record, each text naming the line and its question:
// lines missing from the layout, numbers and a date of birth that the questionnaire would not
// take, the picker's initial date of birth, an age below 10 or above 100 years, or a birth after
// the conference's year, e-mail addresses that are none or missing, the host city written
// otherwise than Save knows it (its travel answers then count), answers that are still the
// questionnaire's initial texts (the name only when all three of its fields are), a dormitory place
// asked for without a passport and an arrival without a date. Only questions that apply are
// checked (Attendance).
namespace RecordChecks {

// The remarks on the record; ages are those in the conference's year.
QStringList of(const ApplicationRecord &record, int year);

// Whether the line still holds the text the questionnaire starts with ("Выберите дату").
bool isInitialText(const ApplicationRecord &record, int line);
// Whether the surname, the first name and the patronymic all hold their initial texts ("Иванов",
// "Иван", "Иванович"): one of them alone may well be a real answer.
bool holdsInitialName(const ApplicationRecord &record);
// Whether the record is damaged: shorter than the layout, or with a line that Load refuses.
bool damaged(const ApplicationRecord &record);
// Whether the text is an e-mail address: one "@" between a local part and a domain with a dot,
// no spaces, no empty part between dots.
bool wellFormedEmail(const QString &text);
// The count of lines that hold an answer: not empty, not "0", not an initial text.
int answered(const ApplicationRecord &record);

} // namespace RecordChecks
