#pragma once

#include <QDateEdit>

class QLocale;

// The date of birth: a date field with a calendar pop-up, in the user's short date format with
// all four digits of the year, as a record holds the date.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent);

    // Sets the date as a program does. Throws PlatformError "You must be in ShowCheckbox mode to
    // set to this date" for 30 December 1899 and "Failed to set calendar date or time" outside the
    // calendar's range; the picker then keeps its date.
    void setPickerDate(const QDate &date);

protected:
    // Tab leaves the field, as it leaves any other control.
    bool event(QEvent *event) override;
    // A typed separator moves on to the date's next part, unless the part typed before it was
    // complete and the field has moved on already; either way the focus stays in the field.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool isSeparator(QChar c) const;

    // The last digit typed completed its part, and the field moved on to the next.
    bool m_movedOn = false;
};
