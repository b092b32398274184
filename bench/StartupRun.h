#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Shows the window, lets the event loop run until the window has been painted once, then ends
// the process: start-up as the user sees it, without the time the user spends in the program.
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
    // The process ends with the first frame, before the widgets and the application are torn
    // down, which takes the longer the more widgets there are.
    std::fflush(nullptr);
    std::_Exit(0);
}
