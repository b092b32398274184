#pragma once

#include <QDateEdit>

// The date of birth: a date field in the user's short date format with a calendar pop-up.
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
    // Tab leaves the field, as it leaves any other control, instead of stepping through the
    // date's sections.
    bool focusNextPrevChild(bool next) override;
};
