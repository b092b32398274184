/*
 * Keeps one counter on a terminal line by rewriting it in place. advance paints and sets m_shown,
 * which finish needs before it wipes anything.
 */
#include "exporter/Progress.h"

#include <QString>

#include <unistd.h>

namespace {
constexpr qint64 QuietMs = 1000;
constexpr qint64 RedrawMs = 100;
} // namespace

Progress::Progress(std::FILE *stream, qsizetype total)
    : m_stream(stream)
    , m_total(total)
    , m_enabled(isatty(fileno(stream)) == 1)
{
    m_timer.start();
}

Progress::~Progress()
{
    finish();
}

void Progress::advance(qsizetype done)
{
    if (!m_enabled)
        return;
    const qint64 now = m_timer.elapsed();
    // The first draw waits only for QuietMs: drawn at 1000 ms, the next comes at 1100 ms or later.
    if (now < QuietMs || (m_shown && now - m_lastDraw < RedrawMs))
        return;
    m_lastDraw = now;
    m_shown = true;
    const QString text = QStringLiteral("\rФайлов обработано: %1 из %2").arg(done).arg(m_total);
    std::fputs(text.toUtf8().constData(), m_stream);
    std::fflush(m_stream);
}

void Progress::finish()
{
    if (!m_shown)
        return;
    // Makes a repeated call, such as the destructor's, write nothing.
    m_shown = false;
    // Back to the line's start, wipe it ("erase in line") and stay there.
    std::fputs("\r\x1b[K", m_stream);
    std::fflush(m_stream);
}
