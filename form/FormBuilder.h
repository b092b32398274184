#pragma once

#include "form/FormTable.h"

#include <QList>

class QWidget;

namespace FormBuilder {

struct Page
{
    // One control per row of the table, in its order, of the kind the row's field names.
    QList<QWidget *> widgets;
    // The page's focus order: the controls that take the focus, a group box standing for its own
    // controls and a radio group for its buttons.
    QList<QWidget *> focus;
};

// Creates the controls of one page from its table, as children of the page (or of the row's
// group box).
Page build(QWidget *page, const FormTable::Table &table);

} // namespace FormBuilder
