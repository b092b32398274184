#pragma once

#include "exporter/FolderReading.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QHash>

#include <vector>

// One file of the folder as the organisers' table shows it: what was read, the cells, and where it
// stands among the copies of its person.
struct ApplicationRow
{
    FolderReading::File file;
    FolderReading::Summary cells; // empty for a file that holds no record
    QString mark; // the copy mark, "" without copies
    QStringList copyRemarks; // which copy counts and how this one differs
    bool superseded = false; // another copy of the person counts
    QString number; // the participant's number, shared by the copies; "" until the copies are known
    QByteArray person; // the path of the person's copy that counts: the row's own for that copy
    QString search; // the row's text in lower case, for the search (ApplicationTable::prepare)
    std::vector<QCollatorSortKey> keys; // by column, the cells' sort keys (ApplicationTable::prepare)

    bool isRecord() const { return bool(file.record); }
    QStringList remarks() const { return file.problems + copyRemarks; }
};
using ApplicationRows = std::vector<ApplicationRow>;

// The table of a folder's applications, one row per file: the person's copy that counts, and each
// copy that does not beside it (the filter keeps them under their person).
class ApplicationTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, City, Status, Coming, Dormitory, Meeting, Talk, Email, Remarks, ColumnCount };
    // The lower-case text of the whole row, for the search.
    static constexpr int SearchRole = Qt::UserRole + 1;

    explicit ApplicationTable(QObject *parent = nullptr);

    // Makes what the search looks in (every cell and the file's name, in lower case) and the
    // cells' sort keys. Done where the row is made, on the reading thread, so that neither the
    // search nor a sort makes them on the window's; the table makes them for a row that comes
    // without them.
    static void prepare(ApplicationRow &row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const ApplicationRow &at(int row) const { return m_rows[size_t(row)]; }
    // The row of the file at this path, -1 when there is none.
    int rowOf(const QByteArray &path) const;
    // The row of the person's copy that counts; the row itself when the copies are not known yet.
    int personRow(int row) const { return m_person[size_t(row)]; }
    // The rows of the person's copies, the one that counts first.
    QList<int> copiesOf(int row) const;
    // Whether the row's person has more than one copy.
    bool hasCopies(int row) const;
    // The column's cells compared as a Russian reader sorts them.
    int compare(int column, int a, int b) const
    {
        return m_rows[size_t(a)].keys[size_t(column)].compare(m_rows[size_t(b)].keys[size_t(column)]);
    }

    // Rows read while a folder is being read, added at the end.
    void append(ApplicationRows rows);
    // The folder as read whole: rows of files still there are updated in place, those of files
    // gone removed, the new ones added. Only the rows whose cells, copies or person changed are
    // told of as changed, so that the views sort and filter those alone.
    void replace(ApplicationRows rows);
    void clear();

private:
    static QString cell(const ApplicationRow &row, int column);
    // Whether the rows show the same and stand the same among the copies.
    static bool sameShown(const ApplicationRow &a, const ApplicationRow &b);
    // Indexes the rows from `first` on, the rows before it indexed already.
    void indexFrom(size_t first);

    ApplicationRows m_rows;
    QHash<QByteArray, int> m_index; // path to row
    QHash<QByteArray, QList<int>> m_copies; // person to rows, the one that counts first
    std::vector<int> m_person; // row to the row of its person's copy that counts
};
