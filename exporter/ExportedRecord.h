#pragma once

#include <QString>
#include <QStringList>

class ApplicationRecord;

// A record read in a run, with what the run found about it, for the workbook and the pages.
struct ExportedRecord
{
    const ApplicationRecord *record;
    QString shown; // the record file's name (ShownName)
    QString duplicate; // the duplicate mark, "" when there is no copy
    bool superseded = false; // another copy counts: left out of the lists and the counts
    QStringList problems;
    QString number; // the participant's number (DuplicateFinder)
    qint64 modifiedMs = 0; // the file's time of change: when the application was received
};
