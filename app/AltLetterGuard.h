#pragma once

#include <QObject>

// Alt with a letter, a digit or a sign types nothing: the program has no access letters, and Qt's
// fields would take the character as typed. Shortcuts still come first (a file dialog's own
// access letters), and Ctrl+Alt, which some keyboards send for AltGr, types as before.
// Installed on the application, it watches every widget.
class AltLetterGuard : public QObject
{
    Q_OBJECT

public:
    explicit AltLetterGuard(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
