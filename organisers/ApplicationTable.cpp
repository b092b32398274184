#include "organisers/ApplicationTable.h"

#include <QCollator>
#include <QFont>
#include <QLocale>

namespace {

const QCollator &collator()
{
    static const QCollator russian = [] {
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
    , m_keys(ColumnCount)
{ }

QString ApplicationTable::searchText(const ApplicationRow &row)
{
    QString text;
    for (int c = 0; c < ColumnCount; ++c)
        text += cell(row, c) + u'\n';
    return (text + row.file.shown).toLower();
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
    static const char16_t *const titles[ColumnCount] = {u"ФИО", u"Город", u"Статус", u"Приедет", u"Общежитие",
        u"Встреча", u"Рубрика и форма доклада", u"E-mail", u"Замечания"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QString();
}

int ApplicationTable::rowOf(const QByteArray &path) const
{
    return m_index.value(path, -1);
}

int ApplicationTable::personRow(int row) const
{
    const ApplicationRow &r = m_rows[size_t(row)];
    const QList<int> copies = m_copies.value(r.person);
    return copies.isEmpty() ? row : copies.constFirst();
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

int ApplicationTable::compare(int column, int a, int b) const
{
    std::optional<std::vector<QCollatorSortKey>> &keys = m_keys[size_t(column)];
    if (!keys) {
        keys.emplace();
        keys->reserve(m_rows.size());
        for (const ApplicationRow &row : m_rows)
            keys->push_back(collator().sortKey(cell(row, column)));
    }
    return (*keys)[size_t(a)].compare((*keys)[size_t(b)]);
}

void ApplicationTable::reindex()
{
    m_index.clear();
    m_copies.clear();
    for (auto &keys : m_keys)
        keys.reset();
    indexFrom(0);
}

void ApplicationTable::indexFrom(size_t first)
{
    m_index.reserve(qsizetype(m_rows.size()));
    for (size_t i = first; i < m_rows.size(); ++i) {
        ApplicationRow &row = m_rows[i];
        m_index.insert(row.file.path, int(i));
        if (row.search.isEmpty())
            row.search = searchText(row);
    }
    for (size_t i = first; i < m_rows.size(); ++i) {
        QList<int> &copies = m_copies[m_rows[i].person];
        if (m_rows[i].person == m_rows[i].file.path)
            copies.prepend(int(i));
        else
            copies.append(int(i));
    }
    // The sort keys of the rows added, for the columns already sorted by.
    for (size_t c = 0; c < m_keys.size(); ++c)
        if (m_keys[c])
            for (size_t i = m_keys[c]->size(); i < m_rows.size(); ++i)
                m_keys[c]->push_back(collator().sortKey(cell(m_rows[i], int(c))));
}

void ApplicationTable::append(ApplicationRows rows)
{
    if (rows.empty())
        return;
    const size_t first = m_rows.size();
    beginInsertRows({}, int(first), int(first + rows.size()) - 1);
    for (ApplicationRow &row : rows)
        m_rows.push_back(std::move(row));
    indexFrom(first);
    endInsertRows();
}

void ApplicationTable::replace(ApplicationRows rows)
{
    QHash<QByteArray, size_t> incoming;
    incoming.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        incoming.insert(rows[i].file.path, i);

    // The rows of files gone, from the last, in runs.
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
        for (auto &keys : m_keys)
            if (keys)
                keys->erase(keys->begin() + first, keys->begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }
    // The rows kept stay where they are; what they show, and so the order and the filter, may
    // change, and the views take it as one new layout rather than row by row.
    std::vector<bool> placed(rows.size(), false);
    Q_EMIT layoutAboutToBeChanged();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const size_t from = incoming.value(m_rows[i].file.path);
        // A sort key is made again only for a cell whose text changed.
        for (size_t c = 0; c < m_keys.size(); ++c) {
            if (!m_keys[c])
                continue;
            const QString text = cell(rows[from], int(c));
            if (text != cell(m_rows[i], int(c)))
                (*m_keys[c])[i] = collator().sortKey(text);
        }
        m_rows[i] = std::move(rows[from]);
        placed[from] = true;
    }
    m_index.clear();
    m_copies.clear();
    indexFrom(0);
    Q_EMIT layoutChanged();
    ApplicationRows added;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!placed[i])
            added.push_back(std::move(rows[i]));
    append(std::move(added));
}

void ApplicationTable::clear()
{
    beginResetModel();
    m_rows.clear();
    reindex();
    endResetModel();
}
