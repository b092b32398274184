#pragma once

#include <QByteArray>
#include <QString>

// A file name as the report, the tables and the pages show it. Names are bytes: what is not
// UTF-8 is shown byte by byte as "\xHH", control characters as "\n", "\t", "\r" or "\xHH" (so
// that a line break in a name cannot start a report line of its own), and the backslash as "\\".
namespace ShownName {

QString of(const QByteArray &path);

// A text for the report: control characters escaped as in a name, so that no answer quoted in it
// can move the cursor, clear the screen or start a line of its own. A backslash is left as it
// is, since the text may hold names already shown.
QString ofText(QStringView text);

} // namespace ShownName
