#pragma once

#include <QString>

class ApplicationRecord;

// A printable A4 page of one application: the applicant's name as the title, then the answers
// grouped as in the questionnaire, leaving out those that do not apply (the travel details for
// one who does not come, the passport without a dormitory place, the station for one who is not
// met, the own status for any status but "Другое"). A page that would run over is drawn smaller.
namespace PdfPage {

QString title(const ApplicationRecord &record);
// The page as rich text (a subset of HTML).
QString html(const ApplicationRecord &record, const QString &sourcePath);
// Loads the fonts on the calling thread, before pages are drawn on others.
void prepareFonts();
// False when the file cannot be written. Safe to call on several threads at once.
bool write(const ApplicationRecord &record, const QString &sourcePath, const QString &pdfPath);

} // namespace PdfPage
