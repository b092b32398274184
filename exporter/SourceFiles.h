#pragma once

#include <QStringList>

// The record files that the command line names.
namespace SourceFiles {

// In the order of the arguments: a folder gives the ".zay" files found anywhere below it (any
// case of the extension, hidden ones left out), sorted by path; any other argument is a file to
// read, whatever its name. A file reached twice is listed once, where it is first reached.
QStringList collect(const QStringList &arguments);

} // namespace SourceFiles
