#pragma once

#include <QElapsedTimer>

// The wait cursor over a command that runs long on the window's thread: while one lives, the first
// check() after WaitCursor::Delay shows the cursor, and it goes when the command's WaitCursor does.
// The window's thread runs one command at a time, so one WaitCursor at a time is the running one.
class WaitCursor
{
public:
    // Milliseconds a command runs before the wait cursor shows.
    static constexpr qint64 Delay = 500;

    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Between the steps of a long command: shows the wait cursor once the running command has
    // taken Delay. Nothing when no command runs.
    static void check();

private:
    QElapsedTimer m_clock;
    bool m_shown = false;
    WaitCursor *m_outer;
    static WaitCursor *s_running;
};
