#pragma once

#include <QString>
#include <QStringList>

class ApplicationRecord;

// The check lists' answers as the flag lines give them, item by item, never from the record's
// summary lines, which are cut at 255 characters.
namespace CheckLists {

enum class List { Rubrics, MathMethods, ResearchMethods, Tests, Authors };

// The ticked items in the questionnaire's order, then what the list's own field holds (the other
// mathematical method, the other tests, the other cited authors).
QStringList ticked(const ApplicationRecord &record, List list);
// Items joined for one cell: "; ", since some items hold ", " themselves.
QString joined(const QStringList &items);

// The rubrics in the questionnaire's order, and the indexes of those the record ticks.
QStringList rubricNames();
QList<int> tickedRubrics(const ApplicationRecord &record);

} // namespace CheckLists
