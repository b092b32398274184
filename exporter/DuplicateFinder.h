#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class ApplicationRecord;

// Spots applications sent more than once: the same bytes, or the same person by name, where the
// case, runs of spaces, "ё" against "е", the order of the names and a missing patronymic make no
// difference (a new e-mail or a new title does not make a new person). Of each group of copies
// the newest file (by its time of change) is the one to go by.
class DuplicateFinder
{
public:
    // What the finder needs of a record: a few keys, taken while the record is at hand, so that
    // the records need not be kept for it.
    struct Copy
    {
        QString shown; // the file's name as the report shows it
        QByteArray digest; // of the file's bytes
        QString name; // the surname and first name, normalised, in either order
        QString patronymic; // normalised
        qint64 modifiedMs;
    };
    static Copy copyOf(
        const QString &shown, const QByteArray &bytes, const ApplicationRecord &record, qint64 modifiedMs);
    struct Finding
    {
        QString mark; // for the tables: "" for a record without copies
        QString problem; // for the report: "" unless a newer copy exists
        bool superseded = false; // a newer copy exists
    };

    // One finding per copy, in the same order.
    static std::vector<Finding> find(const std::vector<Copy> &copies);
};
