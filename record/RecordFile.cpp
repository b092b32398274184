#include "record/RecordFile.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace RecordFile {

void save(const LineText &text, const QString &fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).isDir())
        throw PlatformError(Messages::cannotCreateFile(fileName));
    QSaveFile file(fileName);
    // Where the folder allows no temporary file beside the target, write the target itself.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(Messages::cannotCreateFile(fileName));
    const QByteArray bytes = Cp1251::encode(text.content());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(Messages::streamWriteError());
}

void load(LineText &text, const QString &fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw PlatformError(Messages::cannotOpenFile(fileName));
    if (file.size() > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
    // Read no more than the capacity allows, even if the file grows meanwhile.
    const QByteArray bytes = file.read(LineText::Capacity + 1);
    if (bytes.size() > LineText::Capacity)
        throw PlatformError(Messages::textExceedsCapacity());
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(Messages::cannotOpenFile(fileName));
    text.setContent(Cp1251::decode(bytes));
}

} // namespace RecordFile
