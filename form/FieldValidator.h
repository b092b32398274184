#pragma once

#include <QValidator>

// Keeps a one-line field to what a record line can hold: each line break (CR LF, a lone CR or
// a lone LF) becomes one space, and each character that Windows-1251 lacks becomes "?". It
// runs on every change, typed, pasted or set by the program, and never rejects a text.
class FieldValidator : public QValidator
{
    Q_OBJECT

public:
    explicit FieldValidator(QObject *parent);

    State validate(QString &input, int &pos) const override;

    // The text as the field keeps it; the cursor position, if given, moves with its character.
    static QString fieldText(const QString &text, int *cursor = nullptr);
};
