#pragma once

#include "exporter/ApplicationRecord.h"
#include "exporter/PackedBytes.h"
#include "exporter/RecordText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The record that a record file's packed bytes hold, as the run read it (RecordText).
inline ApplicationRecord recordOf(const QByteArray &packed)
{
    return ApplicationRecord(RecordText::read(PackedBytes::unpack(packed)).lines);
}

// A record read in a run, with what the run found about it, for the table, the workbook and the
// pages. It keeps the file's bytes, packed, not the record read from them (which takes some forty
// times as much): each output reads the record anew while it writes it, so that a run never holds
// every record read at once.
struct ExportedRecord
{
    QByteArray packed; // the record file's content (PackedBytes)
    QString fullName; // the applicant's name (ApplicationRecord::fullName), for the orders by name
    QString shown; // the record file's name (ShownName)
    QString duplicate; // the duplicate mark, "" when there is no copy
    bool superseded = false; // another copy counts: left out of the lists and the counts
    QStringList problems;
    QString number; // the participant's number (DuplicateFinder)
    qint64 modifiedMs = 0; // the file's time of change: when the application was received

    // The record as Load reads it; kept by the caller only while it writes it.
    ApplicationRecord read() const { return recordOf(packed); }
};
