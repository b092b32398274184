#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

// Shows the window, lets the event loop run until the window has been painted once, reports the
// first frame (see bench_startup_timer), then ends the process: start-up as the user sees it,
// without the time the user spends in the program.
inline int runShown(QApplication &app, QWidget &window)
{
    struct FirstPaint : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                m_seen = true;
            return QObject::eventFilter(watched, event);
        }
        bool m_seen = false;
    } firstPaint;
    app.installEventFilter(&firstPaint);
    window.show();
    // One pass of the event loop at a time: the pass that paints the first frame completes, and
    // what it leaves for the next pass (work the window defers until it is on screen) is not
    // start-up.
    while (!firstPaint.m_seen)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // bench_startup_timer stops its clock here: the byte on the descriptor it names.
    if (const char *fd = std::getenv("ZAYAVKA_BENCH_FRAME_FD")) {
        const char frame = 'f';
        if (write(std::atoi(fd), &frame, 1) != 1)
            std::perror("ZAYAVKA_BENCH_FRAME_FD");
    }
    // The process ends with the first frame, before the widgets and the application are torn
    // down, which takes the longer the more widgets there are.
    std::fflush(nullptr);
    std::_Exit(0);
}
