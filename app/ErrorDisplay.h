#pragma once

#include "record/Errors.h"

#include <QString>

class QWidget;

// Shows errors that escape a command: a modal box with the application title as caption.
namespace ErrorDisplay {

// The message as the box shows it: a "." is added unless the text is empty or its last
// character's Windows-1251 code is at most that of "." (46).
QString boxText(const QString &message);

// The least width of a box with this caption: the caption whole in the title bar.
int leastWidth(const QString &caption);

// Shows the box modally for the whole application and returns when the user closes it.
void show(const QString &message, QWidget *parent = nullptr);

// Runs a handler; an error that escapes it is shown. Nothing is thrown through Qt's event loop.
template<typename Handler> void guard(Handler &&handler, QWidget *parent = nullptr)
{
    try {
        handler();
    } catch (const PlatformError &e) {
        show(e.message(), parent);
    } catch (const std::exception &e) {
        show(QString::fromLocal8Bit(e.what()), parent);
    }
}

} // namespace ErrorDisplay
