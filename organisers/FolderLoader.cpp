/*
 * Reads the folder's files on a worker thread and turns each into a prepared table row. load()
 * stops the former read, then starts a thread that lists the files, reuses or reads each one,
 * sends batches if asked, and at the end compares all files for copies. Results travel through
 * deliver(), as queued calls that emit the signals on the loader's own thread. Every read has its
 * own stop flag, shared by the worker and the calls it has queued.
 */
#include "organisers/FolderLoader.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThread>

#include <sys/stat.h>

namespace {

// A batch of rows goes to the window at least this often while a folder is read, and at once
// for the first rows.
constexpr qint64 BatchMs = 100;
constexpr size_t FirstBatch = 50;

ApplicationRow rowOf(FolderReading::File file)
{
    // The summary and the path are taken before the file is moved into the row. Each person starts
    // as its own file; load() changes that for superseded copies.
    ApplicationRow row;
    if (file.record)
        row.cells = FolderReading::summary(*file.record);
    row.person = file.path;
    row.file = std::move(file);
    ApplicationTable::prepare(row);
    return row;
}

// The file's time of change and size, as SourceFiles::read measures them; false when it
// cannot be asked.
bool measure(const QByteArray &path, qint64 *modifiedMs, qint64 *size)
{
    // Times are cut to whole milliseconds: 12 s and 345678901 ns give 12345.
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    *modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    *size = qint64(st.st_size);
    return true;
}

} // namespace

FolderLoader::FolderLoader(QObject *parent)
    : QObject(parent)
{ }

FolderLoader::~FolderLoader()
{
    cancel();
}

void FolderLoader::cancel()
{
    if (m_stop)
        *m_stop = true;
    // Blocks the caller until the worker next looks at the flag, which it does between files and
    // after the search for copies.
    wait();
}

bool FolderLoader::busy() const
{
    return m_thread && !m_thread->isFinished();
}

void FolderLoader::wait()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        // Reset so that a second wait() or busy() does not touch the deleted thread.
        m_thread = nullptr;
    }
}

void FolderLoader::load(const QString &folder, int year, std::vector<FolderReading::File> known, bool inBatches)
{
    cancel();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    QPointer<FolderLoader> self(this);
    // What the thread hands over runs on the window's thread, unless the read was stopped.
    const auto deliver = [self, stop](auto what) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, stop, what = std::move(what)]() mutable {
                // The flag is looked at on delivery, not on posting, so a batch already queued
                // when cancel() is called is dropped too.
                if (self && !*stop)
                    what(*self);
            },
            Qt::QueuedConnection);
    };
    m_thread = QThread::create([folder, year, known = std::move(known), inBatches, stop, deliver]() mutable {
        QHash<QByteArray, size_t> before;
        for (size_t i = 0; i < known.size(); ++i)
            before.insert(known[i].path, i);
        const std::vector<SourceFile> sources = FolderReading::list(folder);
        auto rows = std::make_shared<ApplicationRows>();
        rows->reserve(sources.size());
        size_t told = 0;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        const auto tell = [&] {
            // A copy, since the receiver may move the batch away while the worker still needs the
            // rows for the search for copies.
            auto batch = std::make_shared<ApplicationRows>(rows->begin() + qsizetype(told), rows->end());
            told = rows->size();
            const qsizetype done = qsizetype(told), total = qsizetype(sources.size());
            deliver([batch, done, total](FolderLoader &loader) {
                Q_EMIT loader.rowsRead(*batch);
                Q_EMIT loader.progress(done, total);
            });
            sinceBatch.restart();
        };
        for (const SourceFile &source : sources) {
            if (*stop)
                return;
            qint64 modifiedMs = 0, size = 0;
            const auto was = before.constFind(source.path);
            // A former reading is kept only if the file is known, was listed without a problem,
            // and has the same time and size; otherwise it is read again.
            if (was != before.cend() && source.problem.isEmpty() && measure(source.path, &modifiedMs, &size)
                && known[*was].modifiedMs == modifiedMs && known[*was].size == size) {
                rows->push_back(rowOf(std::move(known[*was])));
            } else {
                rows->push_back(rowOf(FolderReading::read(source, year)));
            }
            // The first batch goes at 50 rows, later ones after the first file that ends 100 ms or
            // more past the last batch. A folder of 30 files gives one batch, sent after the loop.
            if (inBatches
                && ((told == 0 && rows->size() >= FirstBatch) || (told > 0 && sinceBatch.elapsed() >= BatchMs)))
                tell();
        }
        if (inBatches && told < rows->size())
            tell();
        known.clear();

        // Pointers into the rows, so the vector must not grow or shrink while they are used.
        std::vector<const FolderReading::File *> files;
        files.reserve(rows->size());
        for (const ApplicationRow &row : *rows)
            files.push_back(&row.file);
        std::vector<DuplicateFinder::Finding> findings = FolderReading::copies(files);
        if (*stop)
            return;
        // The copies of a person share its number; the one that counts stands for them.
        QHash<QString, QByteArray> counting;
        // Findings match the rows by index. If files a and b share number 7 and a is superseded, 7
        // maps to b, and below both rows get b as their person.
        for (size_t i = 0; i < rows->size(); ++i)
            if (!findings[i].number.isEmpty() && !findings[i].superseded)
                counting.insert(findings[i].number, (*rows)[i].file.path);
        for (size_t i = 0; i < rows->size(); ++i) {
            ApplicationRow &row = (*rows)[i];
            DuplicateFinder::Finding &f = findings[i];
            row.mark = f.mark;
            row.copyRemarks = std::move(f.problems);
            row.superseded = f.superseded;
            row.number = f.number;
            row.person = f.superseded ? counting.value(f.number, row.file.path) : row.file.path;
            // The copies' remarks are among the cells.
            if (!row.copyRemarks.isEmpty())
                ApplicationTable::prepare(row);
        }
        // The rows are shared with the queued call, which keeps them alive after the thread ends.
        deliver([rows](FolderLoader &loader) { Q_EMIT loader.finished(*rows); });
    });
    m_thread->start();
}
