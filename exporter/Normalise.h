#pragma once

#include <QString>

// Texts compared as a person reads them: case, runs of spaces and "ё" against "е" make no
// difference.
namespace Normalise {

inline QString words(const QString &text)
{
    QString s = text.simplified().toCaseFolded();
    s.replace(u'ё', u'е');
    return s;
}

} // namespace Normalise
