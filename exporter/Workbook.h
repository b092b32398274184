#pragma once

#include "exporter/ExportedRecord.h"

#include "record/WholeFile.h"

#include <QString>

#include <functional>

#include <vector>

// The organisers' workbook (.xlsx): a first sheet of the columns they use first, the full table,
// the lists of who needs a dormitory place, who is to be met and who speaks in which rubric, and
// a sheet of counts. Every text is a string cell, never a formula; the date of birth and the
// arrival and departure days that can be read are date cells, beside the text as typed. Each
// sheet has a frozen header row and a filter. Lists and counts leave out copies that have a newer
// one; the tables keep them, marked.
namespace Workbook {

// The file is replaced only once it is written out whole; false when it could not be, with the
// reason in *error, or when `goOn`, asked at each row, said to stop. With `pending` (a
// replacement of `path`, not yet opened) the finished file is left in it for the caller to commit.
bool write(const QString &path, const std::vector<ExportedRecord> &records, int year, QString *error,
    const std::function<bool()> &goOn = {}, WholeFile::Replacement *pending = nullptr);

} // namespace Workbook
