#pragma once

#include <QFileDialog>
#include <QFileIconProvider>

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

    void done(int result) override;

private:
    // The type column of the file list. Qt's Russian translation has no names for a folder, a
    // drive or a file without a known type; under a Russian locale they come from here.
    class FileTypes : public QFileIconProvider
    {
    public:
        QString type(const QFileInfo &info) const override;
    };

    // The name field's completion list closes with the dialog: the dialog is kept for the next
    // run, and a list left open would stay over the form and take the next click.
    void closeCompletion();

    QString m_fileName;
    FileTypes m_fileTypes;
};
