#include "form/DatePicker.h"

#include "record/Errors.h"
#include "record/PickerDates.h"

#include <QLocale>

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(QDate(2001, 1, 1), parent)
{
    setCalendarPopup(true);
    setDateRange(PickerDates::First, PickerDates::Last);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

void DatePicker::setPickerDate(const QDate &date)
{
    if (date == PickerDates::Zero)
        throw PlatformError(Messages::dateNeedsCheckbox());
    if (!date.isValid() || date < PickerDates::First || date > PickerDates::Last)
        throw PlatformError(Messages::failedToSetCalendarDate());
    setDate(date);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
