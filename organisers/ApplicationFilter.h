#pragma once

#include <QSortFilterProxyModel>

class ApplicationTable;

// What of the table is shown, and in which order: a quick filter and a search, judged on the
// person's copy that counts, so that a person's copies are shown or hidden together; sorted by
// any column, each person's copies kept under it.
class ApplicationFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Quick { All, Coming, Dormitory, Meeting, Speakers, WithRemarks, Copies };
    // The buttons' captions, by Quick.
    static QString caption(Quick quick);

    explicit ApplicationFilter(ApplicationTable *table, QObject *parent = nullptr);

    void setQuick(Quick quick);
    Quick quick() const { return m_quick; }
    void setSearch(const QString &text);

    // What the shown rows hold: people (copies that count), and of them those who come, need a
    // place, are met, speak, have remarks, have copies; files that hold no record.
    struct Counts
    {
        int people = 0, coming = 0, dormitory = 0, meeting = 0, speakers = 0, remarks = 0, copies = 0, notRecords = 0;
    };
    Counts counts() const;
    // The line of counts under the table.
    QString countsLine() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool passes(int row) const;

    ApplicationTable *m_table;
    Quick m_quick = All;
    QString m_search;
};
