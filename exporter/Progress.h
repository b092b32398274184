#pragma once

#include <QElapsedTimer>

#include <cstdio>

// A progress line on a terminal, shown once a run has taken more than a second and redrawn at
// most ten times a second; nothing when the stream is not a terminal.
class Progress
{
public:
    Progress(std::FILE *stream, qsizetype total);
    ~Progress();

    void advance(qsizetype done);
    // Clears the line, so that what follows starts on a clean one.
    void finish();

private:
    std::FILE *m_stream;
    qsizetype m_total;
    bool m_enabled;
    bool m_shown = false;
    qint64 m_lastDraw = 0;
    QElapsedTimer m_timer;
};
