#pragma once

#include <QDateEdit>

class QLocale;

// The date of birth: a date field with a calendar pop-up, in the user's short date format with
// all four digits of the year, as a record holds the date.
//
// Typing works on the date's parts (day, month, year): it begins in the part that was clicked,
// or in the first part when the field is entered from the keyboard; digits fill the part and
// then the parts after it, and a separator moves on to the next part. F4 and Alt+Down open the
// calendar; no Alt+arrow steps the date.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent);

    // Sets the date as a program does. Throws PlatformError "You must be in ShowCheckbox mode to
    // set to this date" for 30 December 1899 and "Failed to set calendar date or time" outside the
    // calendar's range; the picker then keeps its date.
    void setPickerDate(const QDate &date);

    // Opens the calendar below the field, as a click on the field's button does.
    void openCalendar();

protected:
    // Tab leaves the field, as it leaves any other control.
    bool event(QEvent *event) override;
    // A typed separator moves on to the date's next part, unless the part typed before it was
    // complete and the field has moved on already; either way the focus stays in the field.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // A click on the text selects the part under it, so that typing replaces that part.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isSeparator(QChar c) const;
    // Typing begins anew in the part that is selected now.
    void beginPart(int index);
    // The calendar's own keys: Alt+Up, Alt+Down and F4 close it, other Alt+arrows do nothing.
    void guardCalendar();

    // The last digit typed completed its part, and the field moved on to the next.
    bool m_movedOn = false;
    bool m_calendarGuarded = false;
};
