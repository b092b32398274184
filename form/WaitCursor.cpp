#include "form/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor *WaitCursor::s_running = nullptr;

WaitCursor::WaitCursor()
    : m_outer(s_running)
{
    m_clock.start();
    s_running = this;
}

WaitCursor::~WaitCursor()
{
    s_running = m_outer;
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::check()
{
    WaitCursor *running = s_running;
    if (!running || running->m_shown || running->m_clock.elapsed() < Delay)
        return;
    running->m_shown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // No event loop runs until the command ends: the window system gets the cursor now.
    QGuiApplication::sync();
}
