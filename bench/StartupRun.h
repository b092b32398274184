#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

// Shows the window, lets the event loop run until the window has been painted once, then quits:
// start-up as the user sees it, without the time the user spends in the program.
inline int runShown(QApplication &app, QWidget &window)
{
    struct FirstPaint : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !m_seen) {
                m_seen = true;
                // Queued, so the paint pass that is under way completes first.
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            }
            return QObject::eventFilter(watched, event);
        }
        bool m_seen = false;
    } firstPaint;
    app.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}
