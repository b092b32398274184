#pragma once

#include <QByteArray>
#include <QString>

// A file name as the report, the tables and the pages show it. Names are bytes: what is not
// UTF-8 is shown byte by byte as "\xHH", control characters as "\n", "\t", "\r" or "\xHH" (so
// that a line break in a name cannot start a report line of its own), and the backslash as "\\".
namespace ShownName {

QString of(const QByteArray &path);

} // namespace ShownName
