#include "form/FieldValidator.h"

#include "record/Cp1251.h"

namespace {

bool needsChange(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || !Cp1251::holds(c))
            return true;
    }
    return false;
}

} // namespace

FieldValidator::FieldValidator(QObject *parent)
    : QValidator(parent)
{ }

QValidator::State FieldValidator::validate(QString &input, int &pos) const
{
    if (needsChange(input))
        input = fieldText(input, &pos);
    return Acceptable;
}

QString FieldValidator::fieldText(const QString &text, int *cursor)
{
    QString out;
    out.reserve(text.size());
    int moved = cursor ? *cursor : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cursor && i == *cursor)
            moved = int(out.size());
        const QChar c = text.at(i);
        // A pair of characters that becomes one: CR LF, or a character beyond the 16-bit range.
        const bool pair = i + 1 < text.size()
            && ((c == u'\r' && text.at(i + 1) == u'\n') || (c.isHighSurrogate() && text.at(i + 1).isLowSurrogate()));
        if (c == u'\r' || c == u'\n')
            out.append(u' ');
        else if (Cp1251::holds(c))
            out.append(c);
        else
            out.append(u'?');
        if (pair) {
            ++i;
            if (cursor && i == *cursor)
                moved = int(out.size());
        }
    }
    if (cursor) {
        if (*cursor >= text.size())
            moved = int(out.size());
        *cursor = moved;
    }
    return out;
}
