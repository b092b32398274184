#include "record/RecordBytes.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"

#include <QFile>
#include <QFileInfo>

namespace RecordBytes {

QByteArray read(const QString &fileName)
{
    QFile file(fileName);
    // Only a regular file holds a record: opening a FIFO would wait for a writer for ever, and a
    // device has no end.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw PlatformError(Messages::cannotOpenFile(fileName));
    if (file.size() > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
    // What the file holds, without a buffer of the whole capacity for every file; a file that grew
    // since it was measured is read on, never more than one byte beyond the capacity. So is one that
    // gave less: a read that fails after the first bytes returns those alone, and only the next read
    // reports the failure.
    const qint64 size = file.size();
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() != size)
        bytes += file.read(LineText::Capacity + 1 - bytes.size());
    if (bytes.size() > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(Messages::cannotOpenFile(fileName));
    return bytes;
}

void setContent(LineText &text, const QByteArray &bytes)
{
    text.setContent(Cp1251::decode(bytes));
}

} // namespace RecordBytes
