/*
 * Narrows and orders the rows of an ApplicationTable for display. Each setter stores its condition
 * and has the proxy judge the rows again through filterAcceptsRow, which asks passes about the
 * person's row and then looks for the search text. Sorting goes through lessThan, which compares
 * people first and the copies of one person second. The counts walk the rows left after filtering,
 * so a line taken earlier is stale once the filter or the table changes.
 */
#include "organisers/ApplicationFilter.h"

#include "organisers/ApplicationTable.h"

ApplicationFilter::ApplicationFilter(ApplicationTable *table, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_table(table)
{
    setSourceModel(table);
    setDynamicSortFilter(true);
}

QString ApplicationFilter::caption(Quick quick)
{
    switch (quick) {
    case All:
        return QStringLiteral("Все");
    case Coming:
        return QStringLiteral("Приедут");
    case Dormitory:
        return QStringLiteral("Общежитие");
    case Meeting:
        return QStringLiteral("Встреча");
    case Speakers:
        return QStringLiteral("Докладчики");
    case WithRemarks:
        return QStringLiteral("С замечаниями");
    case Copies:
        return QStringLiteral("Повторы");
    }
    return {};
}

void ApplicationFilter::setQuick(Quick quick)
{
    if (quick == m_quick)
        return;
    m_quick = quick;
    invalidateFilter();
}

void ApplicationFilter::setSearch(const QString &text)
{
    // Row texts are kept in lower case, so the search is lowered too: "  Иван " is looked for as
    // "иван". A search of spaces alone becomes empty and hides no row.
    const QString search = text.trimmed().toLower();
    if (search == m_search)
        return;
    m_search = search;
    invalidateFilter();
}

bool ApplicationFilter::passes(int row) const
{
    const ApplicationRow &r = m_table->at(row);
    switch (m_quick) {
    case All:
        return true;
    case Coming:
        return r.cells.arrives;
    case Dormitory:
        return r.cells.needsDormitory;
    case Meeting:
        return r.cells.met;
    case Speakers:
        return r.cells.speaks;
    case WithRemarks:
        return !r.remarks().isEmpty();
    case Copies:
        return m_table->hasCopies(row);
    }
    return true;
}

bool ApplicationFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const int person = m_table->personRow(sourceRow);
    if (!passes(person))
        return false;
    if (m_search.isEmpty())
        return true;
    // A person is found by any of its copies, and then shown with them all.
    for (int copy : m_table->copiesOf(sourceRow))
        if (m_table->at(copy).search.contains(m_search))
            return true;
    return false;
}

bool ApplicationFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int a = left.row(), b = right.row();
    const int personA = m_table->personRow(a), personB = m_table->personRow(b);
    if (personA != personB) {
        // People are compared by the cells of their own rows, not by those of the two copies
        // given. Equal cells fall back to the row number, or the copies of two people from one
        // city could mix.
        const int order = m_table->compare(left.column(), personA, personB);
        return order != 0 ? order < 0 : personA < personB;
    }
    // Within a person, the copy that counts first, whichever way the column is sorted.
    const bool firstA = a == personA, firstB = b == personB;
    const bool before = firstA != firstB ? firstA : a < b;
    // In descending order the proxy puts left first when lessThan(right, left) holds, so the
    // answer is turned round to cancel that. With person row 4 and its copy 7, lessThan(7, 4) is
    // then true and 4 still comes first.
    return sortOrder() == Qt::AscendingOrder ? before : !before;
}

ApplicationFilter::Counts ApplicationFilter::counts() const
{
    Counts c;
    for (int i = 0; i < rowCount(); ++i) {
        // The loop counts proxy rows, while the table is asked by its own row numbers.
        const int row = mapToSource(index(i, 0)).row();
        const ApplicationRow &r = m_table->at(row);
        if (!r.isRecord()) {
            ++c.notRecords;
            continue;
        }
        // A person shown with one counting copy and two superseded ones adds one to people and one
        // to copies.
        if (r.superseded)
            continue;
        ++c.people;
        c.coming += r.cells.arrives;
        c.dormitory += r.cells.needsDormitory;
        c.meeting += r.cells.met;
        c.speakers += r.cells.speaks;
        c.remarks += !r.remarks().isEmpty();
        c.copies += m_table->hasCopies(row);
    }
    return c;
}

QString ApplicationFilter::countsLine() const
{
    const Counts c = counts();
    QString line = QStringLiteral("Участников: %1; приедут: %2; общежитие: %3; встреча: %4; докладчиков: %5; "
                                  "с замечаниями: %6; с повторами: %7")
                       .arg(c.people)
                       .arg(c.coming)
                       .arg(c.dormitory)
                       .arg(c.meeting)
                       .arg(c.speakers)
                       .arg(c.remarks)
                       .arg(c.copies);
    if (c.notRecords > 0)
        line += QStringLiteral("; файлов не заявок: %1").arg(c.notRecords);
    return line;
}
