#include "record/RecordFile.h"

#include "record/Cp1251.h"
#include "record/Errors.h"
#include "record/LineText.h"
#include "record/RecordBytes.h"
#include "record/WholeFile.h"

#include <QIODevice>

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
    const QByteArray bytes = RecordFile::bytes(text);
    // Never written in place: where the folder allows no temporary file beside the target, the Save
    // fails and the earlier file stays whole.
    WholeFile::Replacement file(fileName);
    WholeFile::Result result = file.open();
    if (result == WholeFile::Result::Written)
        result = file.device()->write(bytes) == bytes.size() ? file.commit() : WholeFile::Result::CannotWrite;
    switch (result) {
    case WholeFile::Result::Written:
        return;
    case WholeFile::Result::NotAFile:
    case WholeFile::Result::CannotCreate:
        throw PlatformError(Messages::cannotCreateFile(fileName));
    case WholeFile::Result::CannotWrite:
        throw PlatformError(Messages::streamWriteError());
    }
}

void load(LineText &text, const QString &fileName)
{
    RecordBytes::setContent(text, RecordBytes::read(fileName));
}

} // namespace RecordFile
