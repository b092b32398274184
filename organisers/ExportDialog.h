#pragma once

#include "exporter/Exporter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

// Which of the command-line tool's outputs to write from the folder, and where: the table, the
// workbook, a page per record in a folder, the book of all pages; and the conference's year.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // Proposes outputs beside the folder, named after it.
    ExportDialog(const QString &folder, QWidget *parent = nullptr);

    // The options for Exporter::run; at least one output is ticked when the dialog is accepted.
    ExportOptions options() const;

    QCheckBox *csv, *workbook, *pages, *book;
    QLineEdit *csvPath, *workbookPath, *pagesPath, *bookPath;
    QSpinBox *year;

private:
    QString m_folder;
};
