#pragma once

#include <QByteArray>
#include <QString>

class LineText;

// A record file read once as bytes, for readers that need the bytes themselves as well as the
// lines (the exporter compares files byte for byte).
namespace RecordBytes {

// The whole file, with RecordFile::load's failures: PlatformError "Cannot open file %s", or
// "Text exceeds memo capacity" for a file larger than a text holds.
QByteArray read(const QString &fileName);

// Sets the bytes as the text's content, as RecordFile::load does after reading.
void setContent(LineText &text, const QByteArray &bytes);

} // namespace RecordBytes
