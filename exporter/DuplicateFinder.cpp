#include "exporter/DuplicateFinder.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Normalise.h"
#include "record/RecordLayout.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace RL = RecordLayout;

namespace {

// The surname and first name in either order; "" for a record without them.
QString nameKey(const ApplicationRecord &record)
{
    QStringList words = Normalise::words(record.text(RL::Surname) + u' ' + record.text(RL::FirstName))
                            .split(u' ', Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words.join(u' ');
}

class Groups
{
public:
    explicit Groups(size_t n)
        : m_parent(n)
    {
        std::iota(m_parent.begin(), m_parent.end(), size_t(0));
    }
    size_t root(size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(size_t a, size_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<size_t> m_parent;
};

} // namespace

DuplicateFinder::Copy DuplicateFinder::copyOf(
    const QString &shown, const QByteArray &bytes, const ApplicationRecord &record, qint64 modifiedMs)
{
    return {shown, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256), nameKey(record),
        Normalise::words(record.text(RL::Patronymic)), modifiedMs};
}

std::vector<DuplicateFinder::Finding> DuplicateFinder::find(const std::vector<Copy> &copies)
{
    const size_t n = copies.size();
    Groups groups(n);
    std::vector<bool> sameBytes(n, false);

    QHash<QByteArray, size_t> byContent;
    for (size_t i = 0; i < n; ++i) {
        const QByteArray &digest = copies[i].digest;
        const auto it = byContent.constFind(digest);
        if (it != byContent.cend()) {
            groups.join(i, *it);
            sameBytes[i] = sameBytes[*it] = true;
        } else {
            byContent.insert(digest, i);
        }
    }

    // By name: one person per patronymic, a record without one joining the first of the name.
    struct Person
    {
        QString patronymic;
        size_t first;
    };
    QHash<QString, std::vector<Person>> byName;
    for (size_t i = 0; i < n; ++i) {
        const QString &key = copies[i].name;
        if (key.isEmpty())
            continue;
        const QString &patronymic = copies[i].patronymic;
        std::vector<Person> &people = byName[key];
        const auto same = std::find_if(people.begin(), people.end(), [&](const Person &p) {
            return patronymic.isEmpty() || p.patronymic.isEmpty() || p.patronymic == patronymic;
        });
        if (same == people.end()) {
            people.push_back({patronymic, i});
            continue;
        }
        if (same->patronymic.isEmpty())
            same->patronymic = patronymic;
        groups.join(i, same->first);
    }

    // The newest of each group: the latest time of change, the later file on a tie.
    std::vector<size_t> newest(n, size_t(-1));
    std::vector<int> size(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t g = groups.root(i);
        ++size[g];
        if (newest[g] == size_t(-1) || copies[i].modifiedMs >= copies[newest[g]].modifiedMs)
            newest[g] = i;
    }

    std::vector<Finding> findings(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t g = groups.root(i);
        if (size[g] < 2)
            continue;
        const size_t latest = newest[g];
        Finding &f = findings[i];
        if (i == latest) {
            f.mark = QStringLiteral("новейшая из %1 копий").arg(size[g]);
            continue;
        }
        f.superseded = true;
        f.mark = QStringLiteral("повтор, новейшая копия: %1").arg(copies[latest].shown);
        const bool bytes = sameBytes[i] && copies[i].digest == copies[latest].digest;
        f.problem = QStringLiteral("вероятно, повтор заявки %1 (новейшей копии): %2")
                        .arg(copies[latest].shown,
                            bytes ? QStringLiteral("совпадает с ней байт в байт")
                                  : QStringLiteral("то же имя без учёта регистра, пробелов, ё/е, порядка и отчества"));
    }
    return findings;
}
