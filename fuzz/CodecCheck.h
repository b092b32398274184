#pragma once

#include <QByteArray>
#include <QString>

// What must hold for any bytes read as a record, without a window: the bytes become a record
// buffer or are refused for its capacity; the answers read from it, written back into it as Save
// writes them, give a whole record in the code page within the capacity; that record loads back
// as the same text, refuses no field the first reading accepted, and a second reading and
// writing gives the same bytes again.
namespace CodecCheck {

// The property that did not hold, with what was seen; empty when all held.
QString run(const QByteArray &bytes);

} // namespace CodecCheck
