#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdio>

// What one run of the exporter does.
struct ExportOptions
{
    QStringList inputs; // files and folders, as given
    bool csv = true; // write the table at all
    QString csvPath; // "" or "-": standard output
    QChar separator = u';';
    QString pdfFolder; // "": no pages
};

namespace ExitCode {
inline constexpr int Success = 0;
inline constexpr int Unreadable = 1; // some file could not be read
inline constexpr int Usage = 2;
inline constexpr int OutputFailed = 3; // the table or a page could not be written
} // namespace ExitCode

namespace Exporter {

// True when the table goes to standard output, so the report must not.
bool csvToStandardOutput(const ExportOptions &options);

// Reads every record once, in order, writing a row and a page for each, then prints the report:
// files found and read, rows and pages written, and the problems, each naming its file.
// Returns an ExitCode.
int run(const ExportOptions &options, std::FILE *report);

} // namespace Exporter
