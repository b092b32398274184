#pragma once

#include "form/Questionnaire.h"

#include <QWidget>

class ApplicationTable;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

// The questionnaire's own pages, read only: the answers of one record as the participant saw
// them. Every control can be reached and read, the tab strips switch pages, and nothing can be
// changed.
class RecordPages : public QWidget, public Questionnaire
{
public:
    explicit RecordPages(QWidget *parent = nullptr);

    // The record's answers, the controls first put back to their initial state, so that nothing
    // of the record shown before stays; a record Load stops on keeps what was set before the
    // line it refuses. Bytes that hold no record leave the pages initial.
    void showRecord(const QByteArray &bytes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The selected application whole: its pages, its remarks, and its copies with what each differs
// in from the one that counts.
class RecordView : public QWidget
{
    Q_OBJECT

public:
    explicit RecordView(QWidget *parent = nullptr);

    // Shows the table's row.
    void show(const ApplicationTable &table, int row);
    // Shows that no application is selected.
    void clear();

    RecordPages *pages() const { return m_pages; }

private:
    QLabel *m_title;
    RecordPages *m_pages;
    QPlainTextEdit *m_remarks;
    QTreeWidget *m_copies;
};
