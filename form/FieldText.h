#pragma once

#include <QComboBox>
#include <QLineEdit>

// Whether setting the text would change the field: a field that shows the text already, with
// nothing to undo or redo and nothing selected, would only see its caret move.
inline bool changesField(const QLineEdit *edit, const QString &text)
{
    return edit->text() != text || edit->isUndoAvailable() || edit->isRedoAvailable() || edit->hasSelectedText()
        || edit->isModified();
}

// A text put into a field by the program shows its start, as a field the user has not entered
// yet does; Qt would leave the caret at the end and show the end of a long text.
inline void setFieldText(QLineEdit *edit, const QString &text)
{
    if (changesField(edit, text))
        edit->setText(text);
    if (edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

inline void setFieldText(QComboBox *combo, const QString &text)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit || changesField(edit, text))
        combo->setEditText(text);
    if (edit && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}
