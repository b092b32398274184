#pragma once

#include "organisers/ApplicationTable.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// Reads a folder on a thread of its own, so that the window never waits: the rows come in
// batches as the files are read, each batch as soon as a few are ready, then the whole folder
// once the copies are known. A read started while another runs stops the other. Files whose
// time and size are unchanged since the rows given are not read again.
class FolderLoader : public QObject
{
    Q_OBJECT

public:
    explicit FolderLoader(QObject *parent = nullptr);
    ~FolderLoader() override;

    // `known`: the files read before, whose reading is kept when the file is unchanged.
    // `inBatches`: whether the rows are told of as they are read, or only at the end.
    void load(const QString &folder, int year, std::vector<FolderReading::File> known, bool inBatches);
    // Stops the running read; nothing more is told of it.
    void cancel();
    bool busy() const;

Q_SIGNALS:
    void rowsRead(ApplicationRows &rows);
    void progress(qsizetype done, qsizetype total);
    // The folder read whole, with the copies found; the rows in the order of the files.
    void finished(ApplicationRows &rows);

private:
    void wait();

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
};
