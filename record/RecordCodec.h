#pragma once

#include "record/Answers.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <map>

class LineText;

// The answers into a record buffer's lines and back, at the positions of RecordLayout.
namespace RecordCodec {

// Writes the answers into their lines as Save does: lines whose condition fails keep what they
// held (the travel block for the host city, the passport, the station, the other methods), the
// summary lines list what is ticked, and the free text's count comes before its lines, each of
// which is stored. The buffer grows to every line of the layout first. Dates take the locale's
// short date format. Throws PlatformError "Text exceeds memo capacity" at the line write that
// would take the buffer beyond its capacity.
void write(const Answers &answers, LineText &record, const QLocale &locale = QLocale());

// Throws PlatformError "Text exceeds memo capacity" when the record, loaded and saved again, would
// outgrow the record buffer: with the city typed, the travel block, the other tests and the other
// methods are written and join their summaries, and the free text has `freeTextLines` lines at
// least, as many as a free-text box keeps. Save refuses such a record, so that each record it
// writes saves again, and then to the same bytes.
void checkSavedAgain(const LineText &record, int freeTextLines, const QLocale &locale = QLocale());

// The lines whose text Load can refuse, in the order Load reads them.
enum class Field { BirthDate, Status, Genre, FreeText };

// A record as Load reads it: every answer that it sets, and Load's message for each field whose
// line it refuses (that answer is then left empty).
struct Reading
{
    Answers answers;
    std::map<Field, QString> errors;

    // Throws PlatformError with Load's message when the field's line was refused.
    void check(Field field) const;
};

// Reads the lines that Load reads. The city comes back in otherCity with the choice "...Другой";
// sex is "Мужской" only for a line exactly "М"; a flag or a word is yes only when exact; the
// status and genre indexes are kept within their lists as the radio groups keep them. The free
// text is as many of its counted lines as the buffer holds. Dates are read in the locale's short
// date format, a two-digit year in the century around `today`.
Reading read(const LineText &record, const QLocale &locale = QLocale(), const QDate &today = QDate::currentDate());

} // namespace RecordCodec
