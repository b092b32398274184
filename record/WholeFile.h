#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Files replaced only once written out whole, through QSaveFile: the bytes go to a temporary file
// that is renamed into place, so a failed write leaves an earlier file as it was.
namespace WholeFile {

// Renames the written file into place. Its buffer is flushed first: QSaveFile::commit() takes no
// notice of a failure to write out its buffer, and would put a cut file in place.
bool commit(QSaveFile &file);

// Replaces the file with the bytes, whole or not at all; false when it cannot.
bool write(const QString &fileName, const QByteArray &bytes);

} // namespace WholeFile
