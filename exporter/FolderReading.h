#pragma once

#include "exporter/DuplicateFinder.h"
#include "exporter/SourceFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ApplicationRecord;

// A folder read one file at a time, for a caller that shows the records as they come (the
// organisers' window, on a worker thread): the same steps as the exporter's run, file by file.
namespace FolderReading {

// One file of the folder as read: its record when it holds one, and the remarks on it.
struct File
{
    QByteArray path;
    QString shown; // ShownName
    qint64 modifiedMs = 0;
    qint64 size = 0;
    std::shared_ptr<const ApplicationRecord> record; // null when the file holds no record
    QByteArray bytes; // the record's bytes, for telling copies apart
    QStringList problems; // why it holds no record, or the remarks on the record
};

// The folder's record files, as the exporter lists them (SourceFiles::collect).
std::vector<SourceFile> list(const QString &folder);

// Reads one listed file: the bytes, what they hold, and the remarks of RecordChecks for the
// conference's year.
File read(const SourceFile &source, int year);

// The copies among the files that hold records (DuplicateFinder), one finding per file, in the
// same order; files without a record get an empty finding.
std::vector<DuplicateFinder::Finding> copies(const std::vector<const File *> &files);

// The cells of the organisers' table for one record.
struct Summary
{
    QString name; // surname, first name and patronymic
    QString city;
    QString status;
    QString coming; // "да", "нет", "" where the question does not apply (a local participant)
    QString dormitory;
    QString meeting;
    QString talk; // the rubrics ticked and the genre, for a speaker
    QString email;
    bool arrives = false; // a visiting participant who comes, or a local one
    bool needsDormitory = false;
    bool met = false;
    bool speaks = false;
};
Summary summary(const ApplicationRecord &record);

} // namespace FolderReading
