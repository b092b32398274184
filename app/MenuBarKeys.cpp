#include "app/MenuBarKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace MenuBarKeys {

void install(QMenuBar *bar)
{
    // F10 does what a tap of Alt does: Qt gives the menu bar's keyboard mode no other way in. The
    // menu bar watches its window for the Alt key's press, and then the application for the
    // release that follows.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        QWidget *window = bar->window();
        for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
            QKeyEvent press(type, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(window, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
}

} // namespace MenuBarKeys
