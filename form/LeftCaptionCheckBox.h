#pragma once

#include <QCheckBox>

// A check box whose caption stands on its left, starting at the control's left edge, with the
// box at the right edge. A click anywhere on the control toggles it.
class LeftCaptionCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    LeftCaptionCheckBox(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
