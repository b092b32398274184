#pragma once

#include "form/FormTable.h"

#include <QList>

class QWidget;

namespace FormBuilder {

// Creates the controls of one page from its table, as children of the page (or of the row's
// group box), and hands each to its field of the questionnaire. Returns the page's focus order: the
// controls that take the focus, a group box standing for its own controls and a radio group
// for its buttons.
QList<QWidget *> build(Questionnaire &form, QWidget *page, const FormTable::Table &table);

} // namespace FormBuilder
