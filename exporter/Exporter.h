#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// What one run of the exporter does.
struct ExportOptions
{
    QStringList inputs; // files and folders, as given
    bool csv = true; // write the table at all
    QString csvPath; // "" or "-": standard output
    QChar separator = u';';
    QString pdfFolder; // "": no pages
    QString pdfBook; // "": no book of all the pages
    QString xlsxPath; // "": no workbook
    int year = QDate::currentDate().year(); // of the conference, for the arrival and departure days
    // For a caller on another thread: told of the steps done of all (files read, outputs and pages
    // written) and asked whether to go on, also within the writing of each output; false stops
    // the run with ExitCode::Cancelled. The table, the workbook and the book replace the earlier
    // files only once every output is written, so a cancelled run leaves them as they were; its
    // report counts the pages it wrote.
    std::function<bool(qsizetype done, qsizetype total)> progress;
};

namespace ExitCode {
inline constexpr int Success = 0;
inline constexpr int Unreadable = 1; // some file could not be read
inline constexpr int Usage = 2;
// The table, the workbook or a page could not be written, or an output is no regular file.
inline constexpr int OutputFailed = 3;
inline constexpr int Cancelled = 4; // ExportOptions::progress asked to stop
} // namespace ExitCode

namespace Exporter {

// True when the table goes to standard output, so the report must not.
bool csvToStandardOutput(const ExportOptions &options);
// True when the run draws PDF pages, and so needs fonts.
bool drawsPages(const ExportOptions &options);

// Reads every record, then writes the table, the workbook and the pages, then prints the report:
// files found and read, rows, pages and files written, and the problems, each naming its file.
// A file is replaced only once it is written out whole, and only a regular file (WholeFile).
// Returns an ExitCode.
int run(const ExportOptions &options, std::FILE *report);

} // namespace Exporter
