#pragma once

#include "record/LineText.h"

#include <QByteArray>
#include <QString>

// What a file's bytes hold: a record in Windows-1251 as Save writes it, a record that an editor
// saved again as UTF-8 or as UTF-16 with a byte-order mark (read so, with a remark), or no record
// at all: an empty file, binary
// data (a picture, an archive), or a text that is not laid out as a record (a letter).
namespace RecordText {

struct Reading
{
    LineText lines;
    QString remark; // "" for a record in Windows-1251
    QString notARecord; // why the file is no record; "" for a record
};

// A text is taken for a record when its line 3 holds one letter, as the sex code ("М" or "Ж")
// that every Save writes, and at least three quarters of the lines it has of those that Save writes in a fixed
// form (the talk word, the flags of lines 34 to 71) hold that form.
Reading read(const QByteArray &bytes);

} // namespace RecordText
