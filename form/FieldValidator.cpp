#include "form/FieldValidator.h"

#include "record/Cp1251.h"

namespace {

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return Cp1251::representable(line);
}

} // namespace

FieldValidator::FieldValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State FieldValidator::validate(QString &input, int &pos) const
{
    const QString kept = fieldText(input, &pos);
    if (kept != input)
        input = kept;
    return Acceptable;
}

QString FieldValidator::fieldText(const QString &text, int *cursor)
{
    // The text before the cursor changes as the whole does, so its new length is the cursor's place.
    if (cursor)
        *cursor = int(oneLine(text.left(qBound(0, *cursor, int(text.size())))).size());
    return oneLine(text);
}
