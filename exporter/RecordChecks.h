#pragma once

#include <QStringList>

class ApplicationRecord;

// What an organiser should look at in one record, each text naming the line and its question:
// lines missing from the layout, numbers and a date of birth that the questionnaire would not
// take, the host city written otherwise than Save knows it (its travel answers then count),
// answers that are still the questionnaire's initial texts, a dormitory place asked for without a
// passport and an arrival without a date. Only questions that apply are checked (Attendance).
namespace RecordChecks {

QStringList of(const ApplicationRecord &record);

// Whether the line still holds the text the questionnaire starts with ("Выберите дату").
bool isInitialText(const ApplicationRecord &record, int line);

} // namespace RecordChecks
