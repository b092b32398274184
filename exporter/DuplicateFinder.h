#pragma once

#include "exporter/Identity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class ApplicationRecord;

// Spots applications sent more than once: the same bytes, or the same person. Records are one
// person's only when the evidence says so: the same name (Identity::nameKey, the patronymics
// equal or one missing) and at least one of the date of birth, the passport and an e-mail address
// given alike (Identity::sharedEvidence); namesakes without it stay two people, each told of the
// other. Of each group of copies one counts: an undamaged one before a damaged one
// (RecordChecks::damaged), then the newest by time of change, then, at equal times, the one with
// more answers, then the first in the order of the files. Each person has a participant number
// (Identity::participantNumber of the copy that counts); when two people's numbers fall together,
// the later in the order of the files gets "-2" after it, and so on.
class DuplicateFinder
{
public:
    // What the finder needs of a record, taken while the record is at hand, so that no record is
    // kept for it: the copies that differ are read again from their packed bytes to say how.
    struct Copy
    {
        QString shown; // the file's name as the report shows it
        QByteArray digest; // of the file's bytes
        QByteArray packed; // the file's bytes (PackedBytes)
        QString name; // Identity::nameKey
        QString patronymic; // Identity::patronymic
        Identity::Evidence evidence;
        QString number; // Identity::participantNumber
        bool damaged; // RecordChecks::damaged
        int answered; // RecordChecks::answered
        qint64 modifiedMs;
    };
    static Copy copyOf(const QString &shown, const QByteArray &bytes, const QByteArray &packed,
        const ApplicationRecord &record, qint64 modifiedMs);
    struct Finding
    {
        QString mark; // for the tables: "" for a record without copies
        QStringList problems; // for the report: which copy counts and how this one differs; namesakes
        bool superseded = false; // another copy counts
        QString number; // the person's participant number, shared by the copies
    };

    // One finding per copy, in the same order.
    static std::vector<Finding> find(const std::vector<Copy> &copies);
};
