#pragma once

#include <QComboBox>
#include <QLineEdit>

// A text put into a field by the program shows its start, as a field the user has not entered
// yet does; Qt would leave the caret at the end and show the end of a long text.
inline void setFieldText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    if (edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

inline void setFieldText(QComboBox *combo, const QString &text)
{
    combo->setEditText(text);
    if (QLineEdit *edit = combo->lineEdit(); edit && edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}
