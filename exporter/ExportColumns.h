#pragma once

#include <QString>
#include <QStringList>

class ApplicationRecord;

// The columns of the exported table: every value that Load reads and the check lists' answers,
// in the order of the questionnaire, then the duplicate mark, the record's problems and the
// record file's path. The travel answers follow Attendance: "" where the question does not apply.
namespace ExportColumns {

QStringList titles();
QStringList row(
    const ApplicationRecord &record, const QString &path, const QString &duplicate, const QStringList &problems);
// The index of the column of this title, -1 when there is none.
int column(const QString &title);
// The titles of the answers in which the records differ, in the table's order; a check list's
// items are named by the list's column alone.
QStringList differing(const ApplicationRecord &a, const ApplicationRecord &b);

} // namespace ExportColumns
