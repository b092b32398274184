/*
 * Swallows key presses that carry Alt without Ctrl and would type a printable character, before
 * the watched widget gets them; other events pass on.
 */
#include "app/AltLetterGuard.h"

#include <QKeyEvent>

AltLetterGuard::AltLetterGuard(QObject *parent)
    : QObject(parent)
{ }

bool AltLetterGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const QString text = key->text();
        // Alt with an arrow key carries no text, so it passes.
        if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !text.isEmpty()
            && text.front().isPrint()) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
