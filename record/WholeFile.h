#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

// Files replaced only once written out whole, through QSaveFile: the bytes go to a temporary file
// that is renamed into place, so a failed write leaves an earlier file as it was.
namespace WholeFile {

// Why a write to the file failed: the file's error, or the system's where the file names none (a
// write cut short at a full disk or the file size limit is not an error to Qt).
QString reason(const QFileDevice &file);

// Renames the written file into place. Its buffer is flushed first: QSaveFile::commit() takes no
// notice of a failure to write out its buffer, and would put a cut file in place. On failure,
// *error (when given) gets the system's reason.
bool commit(QSaveFile &file, QString *error = nullptr);

// Replaces the file with the bytes, whole or not at all; false when it cannot, with the system's
// reason in *error when given.
bool write(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

} // namespace WholeFile
