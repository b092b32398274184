/*
 * Runs Exporter::run on a worker thread and brings its progress and result back to the thread of
 * this object. The worker only writes shared atomics, which a timer polls, and its result arrives
 * as a queued call. One run goes at a time.
 */
#include "organisers/ExportRun.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

ExportRun::ExportRun(QObject *parent)
    : QObject(parent)
    , m_poll(new QTimer(this))
{
    m_poll->setInterval(100);
    connect(m_poll, &QTimer::timeout, this, [this] {
        // A total of zero means the run has not yet told its steps.
        if (m_total && *m_total > 0)
            Q_EMIT progress(*m_done, *m_total);
    });
}

ExportRun::~ExportRun()
{
    cancel();
    // The wait lasts until the exporter heeds the stop flag and returns.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool ExportRun::busy() const
{
    return m_thread && !m_thread->isFinished();
}

void ExportRun::cancel()
{
    if (m_stop)
        *m_stop = true;
}

void ExportRun::start(ExportOptions options)
{
    if (busy())
        return;
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    // Fresh atomics for every run, so an earlier cancel cannot stop this one.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<qsizetype>>(0);
    auto total = std::make_shared<std::atomic<qsizetype>>(0);
    m_stop = stop;
    m_done = done;
    m_total = total;
    // Must be set before the options are moved into the thread; a false answer asks the exporter
    // to stop.
    options.progress = [stop, done, total](qsizetype stepsDone, qsizetype steps) {
        *done = stepsDone;
        *total = steps;
        return !*stop;
    };
    QPointer<ExportRun> self(this);
    m_thread = QThread::create([self, options = std::move(options), stop] {
        // The report, as the tool prints it, into memory.
        char *text = nullptr;
        size_t size = 0;
        std::FILE *report = ::open_memstream(&text, &size);
        int code = ExitCode::OutputFailed;
        QString reportText;
        if (report) {
            code = Exporter::run(options, report);
            // The stream's buffer and size are complete only after closing, and the buffer is then
            // ours to free.
            std::fclose(report);
            reportText = QString::fromUtf8(text, qsizetype(size));
            std::free(text);
        } else {
            reportText = QStringLiteral("Не удалось начать выгрузку: не хватает памяти для отчёта");
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, code, reportText] {
                if (!self)
                    return;
                // Stopped first, so no progress follows the result.
                self->m_poll->stop();
                Q_EMIT self->finished(code, reportText);
            },
            Qt::QueuedConnection);
    });
    m_poll->start();
    m_thread->start();
}
