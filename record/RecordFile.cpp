#include "record/RecordFile.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordBytes.h"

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
    RecordBytes::setContent(text, RecordBytes::read(fileName));
}

} // namespace RecordFile
