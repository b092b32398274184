#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1251 code page of records and texts, through Qt's ICU-backed codecs.
namespace Cp1251 {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// The code page's byte for the character, or -1 when the code page lacks it.
int byteOf(QChar c);
bool holds(QChar c);

// The text with every character the code page lacks replaced by "?"; a surrogate pair
// (one character outside the Basic Multilingual Plane) becomes one "?".
QString representable(const QString &text);

} // namespace Cp1251
