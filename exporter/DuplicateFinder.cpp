/*
 * Sorts the copies into groups, one group a person, then settles which copy of each group counts
 * and what is said of the others. The first pass, in file order, puts each copy in an earlier
 * group or a new one, by its digest or else by name, patronymic and shared evidence. The second
 * ranks the members, numbers the group and words the marks and remarks. Copies are referred to by
 * index throughout: the findings, patronymics and standings all run parallel to the list passed
 * in.
 */
#include "exporter/DuplicateFinder.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/ExportColumns.h"
#include "exporter/ExportedRecord.h"
#include "exporter/Identity.h"
#include "exporter/RecordChecks.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>

namespace {

// What is compared to choose the copy that counts, worked out once a copy.
struct Standing
{
    bool damaged;
    qint64 modifiedMs;
    int answered;
};

// Whether no two of the records' patronymics differ: one missing matches any.
bool patronymicsAgree(const QString &patronymic, const std::vector<size_t> &members, const QStringList &patronymics)
{
    // Every member is asked, not just the first: a group that holds a copy without a patronymic
    // and one with "Иванович" still refuses "Петрович".
    return patronymic.isEmpty() || std::all_of(members.cbegin(), members.cend(), [&](size_t m) {
        return patronymics.at(qsizetype(m)).isEmpty() || patronymics.at(qsizetype(m)) == patronymic;
    });
}

// Why the copy `counted` counts rather than `other`.
QString reason(const Standing &counted, const Standing &other)
{
    // The tests run in the order of `better` in find(), so the first difference is the one that
    // decided. The counted copy has already won, so it cannot be the damaged one of the two, and
    // unequal times mean that it is the newer.
    if (other.damaged && !counted.damaged)
        return QStringLiteral("эта повреждена, а та цела");
    if (counted.modifiedMs != other.modifiedMs)
        return QStringLiteral("та новее");
    if (counted.answered != other.answered)
        return QStringLiteral("время изменения то же, а в той больше ответов");
    return QStringLiteral("время изменения то же и ответов столько же, а та раньше по порядку файлов");
}

} // namespace

DuplicateFinder::Copy DuplicateFinder::copyOf(const QString &shown, const QByteArray &bytes, const QByteArray &packed,
    const ApplicationRecord &record, qint64 modifiedMs)
{
    // The values go to Copy's fields by position, so a field added or moved there must be matched
    // here. The digest is of the plain bytes, not the packed ones.
    return {shown, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256), packed, Identity::nameKey(record),
        Identity::patronymic(record), Identity::evidence(record), Identity::participantNumber(record),
        RecordChecks::damaged(record), RecordChecks::answered(record), modifiedMs};
}

std::vector<DuplicateFinder::Finding> DuplicateFinder::find(const std::vector<Copy> &copies)
{
    const size_t n = copies.size();
    std::vector<Finding> findings(n);
    std::vector<std::vector<size_t>> groups;
    std::vector<size_t> groupOf(n);
    QStringList patronymics;
    QHash<QByteArray, size_t> byContent;
    QHash<QString, std::vector<size_t>> byName; // the groups of each name
    for (size_t i = 0; i < n; ++i) {
        patronymics.append(copies[i].patronymic);
        // Equal bytes settle it without a name or evidence, so even nameless records are joined
        // here. byContent keeps the first copy of each digest, and later ones take its group.
        if (const auto same = byContent.constFind(copies[i].digest); same != byContent.cend()) {
            groupOf[i] = groupOf[*same];
            groups[groupOf[i]].push_back(i);
            continue;
        }
        byContent.insert(copies[i].digest, i);

        const QString &key = copies[i].name;
        // A nameless record whose bytes are new always starts a group. The pointer into the hash
        // holds until the push_back below, because nothing is inserted into byName in between.
        std::vector<size_t> *named = key.isEmpty() ? nullptr : &byName[key];
        size_t joined = size_t(-1);
        size_t namesake = size_t(-1);
        for (size_t g : named ? *named : std::vector<size_t>()) {
            const std::vector<size_t> &members = groups[g];
            if (!patronymicsAgree(patronymics.constLast(), members, patronymics))
                continue;
            // One member with shared evidence is enough, so a group can grow by links: A and B
            // share a passport, B and C an e-mail, and C joins though A and C share nothing.
            const auto alike = std::find_if(members.cbegin(), members.cend(),
                [&](size_t m) { return !Identity::sharedEvidence(copies[i].evidence, copies[m].evidence).isEmpty(); });
            if (alike != members.cend()) {
                joined = g;
                break;
            }
            // Only the first such group is remembered, and it matters only if no later group takes
            // the copy.
            if (namesake == size_t(-1))
                namesake = members.front();
        }
        if (joined == size_t(-1)) {
            joined = groups.size();
            groups.emplace_back();
            if (named)
                named->push_back(joined);
            if (namesake != size_t(-1))
                findings[i].problems.append(
                    QStringLiteral("тёзка заявки %1: имя то же, но ни дата рождения, ни паспорт, ни e-mail не "
                                   "совпадают, поэтому это другой человек")
                        .arg(copies[namesake].shown));
        }
        groupOf[i] = joined;
        groups[joined].push_back(i);
    }

    std::vector<Standing> standing(n);
    for (size_t i = 0; i < n; ++i) {
        // A group of one keeps a zeroed standing, which is never looked at: min_element compares
        // nothing when there is a single member.
        if (groups[groupOf[i]].size() > 1)
            standing[i] = {copies[i].damaged, copies[i].modifiedMs, copies[i].answered};
    }
    const auto better = [&](size_t a, size_t b) {
        const Standing &x = standing[a], &y = standing[b];
        if (x.damaged != y.damaged)
            return !x.damaged;
        if (x.modifiedMs != y.modifiedMs)
            return x.modifiedMs > y.modifiedMs;
        if (x.answered != y.answered)
            return x.answered > y.answered;
        // The index breaks the last tie, so no two copies rank equal and the choice is the same on
        // every run over the same list.
        return a < b;
    };
    QHash<QString, int> numbers; // how many people have had each number
    for (const std::vector<size_t> &members : groups) {
        const size_t counted = *std::min_element(members.cbegin(), members.cend(), better);
        QString number = copies[counted].number;
        // Groups stand in the order of their first files, so the earliest person keeps the plain
        // number. Three people with "17" get "17", "17-2" and "17-3", as taken is 0, 1 and 2.
        if (const int taken = numbers[number]++; taken > 0)
            number += QStringLiteral("-%1").arg(taken + 1);
        for (size_t i : members)
            findings[i].number = number;
        if (members.size() < 2)
            continue;
        QStringList others;
        for (size_t i : members)
            if (i != counted)
                others.append(copies[i].shown);
        findings[counted].mark = QStringLiteral("учтена из %1 копий; другие: %2")
                                     .arg(members.size())
                                     .arg(others.join(QStringLiteral(", ")));
        for (size_t i : members) {
            if (i == counted)
                continue;
            Finding &f = findings[i];
            f.superseded = true;
            f.mark = QStringLiteral("копия, учтена %1").arg(copies[counted].shown);
            QString how;
            if (copies[i].digest == copies[counted].digest) {
                how = QStringLiteral("совпадает с ней байт в байт");
            } else {
                const QStringList alike = Identity::sharedEvidence(copies[i].evidence, copies[counted].evidence);
                QStringList differs
                    = ExportColumns::differing(recordOf(copies[i].packed), recordOf(copies[counted].packed));
                // A copy cut short differs in all it lacks: the first few answers tell enough.
                constexpr qsizetype Named = 8;
                // Nine titles are still listed whole, since "и ещё 1" would save nothing. Twelve
                // become the first eight and "и ещё 4"; the count is taken before the list is
                // replaced.
                if (differs.size() > Named + 1)
                    differs = differs.mid(0, Named) << QStringLiteral("и ещё %1").arg(differs.size() - Named);
                // The name is equal for all members of a group, but the evidence may be empty
                // here, when the two copies were linked only through a third.
                how = QStringLiteral("совпадают имя%1%2")
                          .arg(alike.isEmpty() ? QString() : QStringLiteral(", ") + alike.join(QStringLiteral(", ")),
                              differs.isEmpty()
                                  ? QStringLiteral("; ответы те же")
                                  : QStringLiteral("; отличаются: ") + differs.join(QStringLiteral(", ")));
            }
            // Put first, because a copy that started its group may already hold a namesake remark.
            // One arg call fills all three places, so a "%1" inside a file name is left as it is.
            f.problems.prepend(QStringLiteral("повтор заявки %1, учтена та (%2): %3")
                                   .arg(copies[counted].shown, reason(standing[counted], standing[i]), how));
        }
    }
    return findings;
}
