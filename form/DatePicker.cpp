#include "form/DatePicker.h"

#include "record/Errors.h"

#include <QLocale>

namespace {

// The calendar's range is Qt's own for a date edit: from the Gregorian calendar's start in
// Britain, 14 September 1752, to 31 December 9999. Setting a date outside it fails.
const QDate FirstDate(1752, 9, 14);
const QDate LastDate(9999, 12, 31);

// The zero date of the record's date values; the picker cannot hold it without a check box.
const QDate ZeroDate(1899, 12, 30);

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(QDate(2001, 1, 1), parent)
{
    setCalendarPopup(true);
    setDateRange(FirstDate, LastDate);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

void DatePicker::setPickerDate(const QDate &date)
{
    if (date == ZeroDate)
        throw PlatformError(Messages::dateNeedsCheckbox());
    if (!date.isValid() || date < FirstDate || date > LastDate)
        throw PlatformError(Messages::failedToSetCalendarDate());
    setDate(date);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
