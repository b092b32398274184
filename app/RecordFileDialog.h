#pragma once

#include <QFileDialog>

// A file dialog for records: one file type "Заявка (*.zay)", default suffix "zay", no overwrite
// question, names that need not exist. It keeps its file name from one run to the next.
class RecordFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    RecordFileDialog(QFileDialog::AcceptMode mode, const QString &objectName, QWidget *parent);

    // Before a run, the name the dialog proposes; after a confirmed run, the full path chosen.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // Shows the dialog modally under this title. True when the user confirmed a name; after a
    // cancel the file name is what it was.
    bool execute(const QString &title);

private:
    QString m_fileName;
};
