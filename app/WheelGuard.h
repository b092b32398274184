#pragma once

#include <QObject>

// Keeps the mouse wheel from changing a combo box or a date or number box that does not have the
// keyboard focus: the wheel passes on to what surrounds it, which may scroll. Such boxes no longer
// take the focus from the wheel either; a click or Tab gives it to them as before.
// Installed on the application, it watches every widget.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    explicit WheelGuard(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
