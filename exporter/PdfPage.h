#pragma once

#include "record/WholeFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ApplicationRecord;
struct ExportedRecord;

// A printable A4 page of one application: the applicant's name as the title, then the answers
// grouped as in the questionnaire, leaving out those that do not apply (the travel details for
// one who does not come, the passport without a dormitory place, the station for one who is not
// met, the own status for any status but "Другое"); the check lists' answers in full, from their
// flags; the free text at the page's width, going on to further pages when it is long, each
// further page headed by the applicant's name; last, the remarks on the record.
namespace PdfPage {

QString title(const ApplicationRecord &record);
// Loads the fonts on the calling thread, before pages are drawn on others.
void prepareFonts();

// A record to draw: it is read from its bytes while it is drawn.
struct BookEntry
{
    const ExportedRecord *record;
    QString sourcePath;
    QStringList remarks; // the copy mark and the record's problems, shown after its answers
};

struct PageFile
{
    BookEntry entry;
    QString pdfPath;
};
// Each record's pages in a file of its own. The records are drawn as one document first, so that
// the fonts are embedded once for them all rather than once a file: each file gets the fonts'
// glyphs that any of these records use. Returns, for each file, why it was not written ("" for a
// file written). Safe to call on several threads at once; a file is replaced only once it is
// written out whole.
std::vector<QString> writeEach(const std::vector<PageFile> &files);

// Every record's pages in one file, in the order given, each record from a new page. Returns the
// count of pages, or -1 when the file cannot be written (the earlier file is then unchanged), with
// the reason in *error, or when `goOn`, asked before each record, said to stop. With `pending` (a
// replacement of `pdfPath`, not yet opened) the finished file is left in it for the caller to commit.
int writeBook(const std::vector<BookEntry> &entries, const QString &pdfPath, QString *error,
    const std::function<bool()> &goOn = {}, WholeFile::Replacement *pending = nullptr);

} // namespace PdfPage
