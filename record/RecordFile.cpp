#include "record/RecordFile.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordBytes.h"
#include "record/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace RecordFile {

QByteArray bytes(const LineText &text)
{
    // A character the code page lacks would be written as the codec's substitute: such a record
    // is not written at all.
    bool complete = false;
    QByteArray bytes = Cp1251::encode(text.content(), &complete);
    if (!complete)
        throw PlatformError(Messages::streamWriteError());
    return bytes;
}

void save(const LineText &text, const QString &fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).isDir())
        throw PlatformError(Messages::cannotCreateFile(fileName));
    const QByteArray bytes = RecordFile::bytes(text);
    // Never written in place: where the folder allows no temporary file beside the target, the Save
    // fails and the earlier file stays whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(Messages::cannotCreateFile(fileName));
    if (file.write(bytes) != bytes.size() || !WholeFile::commit(file))
        throw PlatformError(Messages::streamWriteError());
}

void load(LineText &text, const QString &fileName)
{
    RecordBytes::setContent(text, RecordBytes::read(fileName));
}

} // namespace RecordFile
