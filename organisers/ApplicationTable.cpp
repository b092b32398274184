/*
 * Holds one row per file and serves its cells, fonts and tooltips to the views. Rows enter through
 * append or replace, and indexFrom keeps three lookups beside them: path to row, person to rows,
 * and row to the person's row. The lookups hold row numbers, so they are rebuilt when rows are
 * removed or change person. The search text and sort keys made by prepare are what sameShown,
 * compare and the search work on, so a row has to have them before it is compared.
 */
#include "organisers/ApplicationTable.h"

#include <QCollator>
#include <QFont>
#include <QLocale>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// One collator per thread: rows are prepared on the reading thread and, for a row that comes
// without its keys, on the window's.
const QCollator &collator()
{
    // Sort keys made on different threads are compared with each other, so every thread has to
    // build its collator with the same settings. Numeric mode sorts 2 before 10.
    thread_local const QCollator russian = [] {
        QCollator c {QLocale(QLocale::Russian, QLocale::Russia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return russian;
}

} // namespace

ApplicationTable::ApplicationTable(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void ApplicationTable::prepare(ApplicationRow &row)
{
    QString text;
    row.keys.clear();
    row.keys.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        const QString shown = cell(row, c);
        row.keys.push_back(collator().sortKey(shown));
        // The line break keeps the end of one cell from running into the next, so a search does
        // not match letters taken from two neighbouring columns.
        text += shown + u'\n';
    }
    row.search = (text + row.file.shown).toLower();
}

bool ApplicationTable::sameShown(const ApplicationRow &a, const ApplicationRow &b)
{
    // The search text stands in for the visible cells, remarks included. The flags are compared on
    // their own because the quick filters read them rather than the text.
    const FolderReading::Summary &x = a.cells, &y = b.cells;
    return a.search == b.search && a.superseded == b.superseded && a.person == b.person && x.arrives == y.arrives
        && x.needsDormitory == y.needsDormitory && x.met == y.met && x.speaks == y.speaks;
}

int ApplicationTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ApplicationTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ApplicationTable::cell(const ApplicationRow &row, int column)
{
    const FolderReading::Summary &c = row.cells;
    switch (column) {
    case Name:
        if (!row.isRecord())
            return QStringLiteral("(не заявка: %1)").arg(row.file.shown);
        return c.name.isEmpty() ? QStringLiteral("(без имени)") : c.name;
    case City:
        return c.city;
    case Status:
        return c.status;
    case Coming:
        return c.coming;
    case Dormitory:
        return c.dormitory;
    case Meeting:
        return c.meeting;
    case Talk:
        return c.talk;
    case Email:
        return c.email;
    case Remarks: {
        const QStringList remarks = row.remarks();
        return remarks.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(remarks.size()).arg(remarks.join(u"; "));
    }
    default:
        return {};
    }
}

QVariant ApplicationTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ApplicationRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // The copy mark is added here and not in cell, so it gets into neither the search text nor
        // the sort keys.
        const QString text = cell(row, index.column());
        // A copy that does not count stands under its person, marked.
        if (index.column() == Name && row.superseded)
            return QStringLiteral("    копия: ") + text;
        return text;
    }
    case Qt::ToolTipRole:
        if (index.column() == Remarks && !row.remarks().isEmpty())
            return row.remarks().join(u'\n');
        return row.file.shown;
    case Qt::FontRole:
        if (row.superseded) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case SearchRole:
        return row.search;
    default:
        return {};
    }
}

QVariant ApplicationTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles stand in the order of the Column enum, which indexes them.
    static const char16_t *const titles[ColumnCount] = {u"ФИО", u"Город", u"Статус", u"Приедет", u"Общежитие",
        u"Встреча", u"Рубрика и форма доклада", u"E-mail", u"Замечания"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QString();
}

int ApplicationTable::rowOf(const QByteArray &path) const
{
    return m_index.value(path, -1);
}

QList<int> ApplicationTable::copiesOf(int row) const
{
    const QList<int> copies = m_copies.value(m_rows[size_t(row)].person);
    return copies.isEmpty() ? QList<int> {row} : copies;
}

bool ApplicationTable::hasCopies(int row) const
{
    return m_copies.value(m_rows[size_t(row)].person).size() > 1;
}

// Works in passes, since a person's first row is known only once all the new rows are in m_copies.
// With row 0 of path a and row 1 of path b, both of person b, the list grows from [0] to [1, 0],
// and m_person holds 1 for both rows. A start from 0 empties the hashes first, or old row numbers
// would stay in the lists.
void ApplicationTable::indexFrom(size_t first)
{
    if (first == 0) {
        m_index.clear();
        m_copies.clear();
    }
    m_index.reserve(qsizetype(m_rows.size()));
    for (size_t i = first; i < m_rows.size(); ++i) {
        ApplicationRow &row = m_rows[i];
        m_index.insert(row.file.path, int(i));
        if (row.keys.size() != size_t(ColumnCount))
            prepare(row);
    }
    for (size_t i = first; i < m_rows.size(); ++i) {
        QList<int> &copies = m_copies[m_rows[i].person];
        if (m_rows[i].person == m_rows[i].file.path)
            copies.prepend(int(i));
        else
            copies.append(int(i));
    }
    m_person.resize(m_rows.size());
    for (size_t i = first; i < m_rows.size(); ++i) {
        const QList<int> copies = m_copies.value(m_rows[i].person);
        m_person[i] = copies.isEmpty() ? int(i) : copies.constFirst();
    }
}

void ApplicationTable::append(ApplicationRows rows)
{
    // An empty insertion would give beginInsertRows a last row before its first. Three rows added
    // to ten are announced as 10 to 12.
    if (rows.empty())
        return;
    const size_t first = m_rows.size();
    beginInsertRows({}, int(first), int(first + rows.size()) - 1);
    for (ApplicationRow &row : rows)
        m_rows.push_back(std::move(row));
    // The lookups have to be filled before endInsertRows, as its signal makes the filter ask for
    // the new rows' person and copies at once.
    indexFrom(first);
    endInsertRows();
}

void ApplicationTable::replace(ApplicationRows rows)
{
    // The folder read whole comes in the order of the rows told of while it was read: each row
    // is then its own file's, found without an index.
    bool aligned = rows.size() == m_rows.size();
    for (size_t i = 0; aligned && i < rows.size(); ++i)
        aligned = rows[i].file.path == m_rows[i].file.path;
    QHash<QByteArray, size_t> incoming;
    if (!aligned) {
        incoming.reserve(qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            incoming.insert(rows[i].file.path, i);
        // The rows of files gone, from the last, in runs.
        bool removed = false;
        // Going from the end keeps the numbers of the rows still to be looked at unchanged. With
        // rows 2, 3 and 5 gone out of 0 to 5, row 5 is removed first, then 2 to 3 as one run.
        for (int i = rowCount() - 1; i >= 0;) {
            if (incoming.contains(m_rows[size_t(i)].file.path)) {
                --i;
                continue;
            }
            int first = i;
            while (first > 0 && !incoming.contains(m_rows[size_t(first - 1)].file.path))
                --first;
            beginRemoveRows({}, first, i);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + i + 1);
            m_person.resize(m_rows.size());
            endRemoveRows();
            removed = true;
            i = first - 1;
        }
        // Each removal shifts the rows behind it, so the lookups are rebuilt once after the last
        // run instead of after each.
        if (removed)
            indexFrom(0);
    }

    // The rows kept stay where they are, updated in place; the people whose rows changed are
    // told of whole, as a person's copies are sorted and filtered by the copy that counts.
    std::vector<bool> placed(rows.size(), false);
    QSet<QByteArray> changedPeople;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows whose path is not in the new reading were removed above, so the lookup finds an
        // entry for each row left.
        const size_t from = aligned ? i : incoming.value(m_rows[i].file.path);
        ApplicationRow &row = rows[from];
        // sameShown compares search texts, so the incoming row needs its own before that.
        if (row.keys.size() != size_t(ColumnCount))
            prepare(row);
        if (!sameShown(m_rows[i], row)) {
            // Both the old and the new person are noted: a row that moves from one to the other
            // changes the copies of both.
            changedPeople.insert(m_rows[i].person);
            changedPeople.insert(row.person);
        }
        // The swap leaves the old row in rows, from where it is freed further down.
        std::swap(m_rows[i], row);
        placed[from] = true;
    }
    // With no change noted, the kept rows have the same paths and people at the same numbers, so
    // the lookups still hold and the views are told nothing.
    if (!changedPeople.isEmpty()) {
        indexFrom(0);
        std::vector<int> changed;
        for (const QByteArray &person : std::as_const(changedPeople))
            for (int row : m_copies.value(person))
                changed.push_back(row);
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        // Neighbouring rows are told of together: 2, 3, 4 and 9 give one signal for 2 to 4 and
        // another for 9.
        for (size_t i = 0; i < changed.size();) {
            size_t last = i;
            while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1)
                ++last;
            Q_EMIT dataChanged(index(changed[i], 0), index(changed[last], ColumnCount - 1));
            i = last + 1;
        }
    }
    // The new rows are moved out before the rest of rows is handed to the other thread, which
    // clears all it gets.
    ApplicationRows added;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!placed[i])
            added.push_back(std::move(rows[i]));
    // The rows replaced are freed on another thread: thousands of them take the window's thread
    // longer than the update itself.
    auto replaced = std::make_shared<ApplicationRows>(std::move(rows));
    QThreadPool::globalInstance()->start([replaced] { replaced->clear(); });
    append(std::move(added));
}

void ApplicationTable::clear()
{
    beginResetModel();
    m_rows.clear();
    // With no rows left, this empties all three lookups, before the views read the model again.
    indexFrom(0);
    endResetModel();
}
