#pragma once

#include <QByteArray>
#include <QString>

class LineText;

// The file form of a record: exactly the content's bytes in Windows-1251, nothing added.
namespace RecordFile {

// The bytes Save writes for the text: its content in the code page. Throws PlatformError "Stream
// write error" when the text holds a character that the code page lacks.
QByteArray bytes(const LineText &text);

// Replaces the file as a whole (WholeFile): a failed write leaves an earlier file as it was.
// Throws PlatformError "Cannot create file %s" where the name, after links, is no regular file (a
// folder, a device, a FIFO, a loop of links), or no file of that name can be made (no such folder,
// no temporary file can be made beside it, a name the file system refuses); "Stream write error"
// when the file cannot be written in full or the text holds a character that the code page lacks.
void save(const LineText &text, const QString &fileName);

// Reads the whole file into the text. Throws PlatformError "Cannot open file %s", or "Text
// exceeds memo capacity" (before reading) for a file larger than the text holds; the text is
// unchanged then.
void load(LineText &text, const QString &fileName);

} // namespace RecordFile
