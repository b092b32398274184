#pragma once

#include "form/CheckListBox.h"

#include <QList>

// The indexes of a check list's ticked items, in order.
inline QList<int> ticked(const CheckListBox &list)
{
    QList<int> result;
    for (int i = 0; i < list.count(); ++i) {
        if (list.checked(i))
            result << i;
    }
    return result;
}
