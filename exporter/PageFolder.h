#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// The folder of per-record pages. A page is named after its record file and a short hash of
// the file's full path, so the same record gets the same name in every run and two records never
// share one. The folder keeps a list of the pages the last run wrote; pages of that list that
// this run does not write (their records are gone) are removed, and files that the exporter did
// not write are never touched. The temporaries that killed runs left of its pages and list are
// removed when the folder is taken.
class PageFolder
{
public:
    explicit PageFolder(const QString &folder);

    // The page's path for the record at this path, remembered as written in this run.
    QString pagePath(const QByteArray &recordPath);
    // Removes the earlier run's pages that this run did not write and saves the new list. The
    // problems, each naming its file, go to *problems; false when there are some.
    bool finish(QStringList *problems);

private:
    QString m_folder;
    QSet<QString> m_names;
};
