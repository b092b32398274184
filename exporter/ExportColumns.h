#pragma once

#include <QString>
#include <QStringList>

class ApplicationRecord;

// The columns of the exported table: every value that Load reads and the summary lines, in the
// order of the questionnaire, then the record file's path.
namespace ExportColumns {

QStringList titles();
QStringList row(const ApplicationRecord &record, const QString &path);

} // namespace ExportColumns
