#pragma once

#include "exporter/Exporter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class QTimer;

// One export of the command-line tool's outputs, run on a thread of its own: its progress told
// a few times a second, Cancel honoured within a few rows of any output (the earlier files then
// stay as they were), and the report the tool prints handed over as text.
class ExportRun : public QObject
{
    Q_OBJECT

public:
    explicit ExportRun(QObject *parent = nullptr);
    ~ExportRun() override;

    void start(ExportOptions options);
    void cancel();
    bool busy() const;

Q_SIGNALS:
    void progress(qsizetype done, qsizetype total);
    // The run's exit code (ExitCode) and its report; a cancelled run's report says what it wrote.
    void finished(int code, const QString &report);

private:
    QThread *m_thread = nullptr;
    QTimer *m_poll;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<std::atomic<qsizetype>> m_done, m_total;
};
