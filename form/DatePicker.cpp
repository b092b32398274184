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
    if (const QString refusal = PickerDates::refusal(date); !refusal.isEmpty())
        throw PlatformError(refusal);
    setDate(date);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
