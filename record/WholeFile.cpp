/*
 * Chains open, write, flush and commit with &&, so the first failure skips the rename and returns
 * false.
 */
#include "record/WholeFile.h"

#include <QSaveFile>

namespace WholeFile {

bool commit(QSaveFile &file)
{
    return file.flush() && file.commit();
}

bool write(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && commit(file);
}

} // namespace WholeFile
