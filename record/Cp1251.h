#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The Windows-1251 code page of records and texts, converted as Qt's codec converts it.
namespace Cp1251 {

QString decode(const QByteArray &bytes);
// The text's bytes. A character the code page lacks cannot be written: *complete, when given,
// becomes false for such a text, whose bytes then hold the codec's substitute in its place.
QByteArray encode(const QString &text, bool *complete = nullptr);

// The code page's byte for the character, or -1 when the code page lacks it.
int byteOf(QChar c);

// The text with every character the code page lacks replaced by "?", so that it can be written
// as it reads; a surrogate pair (one character outside the Basic Multilingual Plane) becomes one
// "?". The characters in `kept` stay as they are.
QString representable(const QString &text, QStringView kept = {});

} // namespace Cp1251
