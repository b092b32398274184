#pragma once

#include "record/Errors.h"

#include <QDate>

// The dates that the date of birth's picker takes from a record: Qt's range for a date edit,
// from the Gregorian calendar's start in Britain to the last four-digit year, without the zero
// date of record date values. Widget-free, so that readers of records other than the form can
// tell which dates Load refuses.
namespace PickerDates {

inline const QDate First(1752, 9, 14);
inline const QDate Last(9999, 12, 31);
// The date the picker shows before anyone picks one.
inline const QDate Initial(2001, 1, 1);
// The picker cannot hold it without a check box.
inline const QDate Zero(1899, 12, 30);

// The message with which setting the picker to the date fails; "" for a date it takes.
inline QString refusal(const QDate &date)
{
    if (date == Zero)
        return Messages::dateNeedsCheckbox();
    if (!date.isValid() || date < First || date > Last)
        return Messages::failedToSetCalendarDate();
    return QString();
}

} // namespace PickerDates
