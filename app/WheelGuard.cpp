#include "app/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

// The widgets whose value the wheel changes.
static QWidget *guarded(QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(object))
        return spin;
    return nullptr;
}

WheelGuard::WheelGuard(QObject *parent)
    : QObject(parent)
{ }

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Qt gives these boxes the focus on a wheel turn before anyone sees the wheel event.
        if (QWidget *widget = guarded(watched); widget && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        if (QWidget *widget = guarded(watched); widget && !widget->hasFocus()) {
            // Ignored, the event goes on to the parent widgets.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
