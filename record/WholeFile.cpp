#include "record/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace WholeFile {

namespace {

bool failed(const QSaveFile &file, QString *error)
{
    if (error)
        *error = reason(file);
    return false;
}

} // namespace

QString reason(const QFileDevice &file)
{
    // A device that was never told of an error says what a new one says.
    const int system = errno;
    if (file.errorString() != QFile().errorString() || system == 0)
        return file.errorString();
    return qt_error_string(system);
}

bool commit(QSaveFile &file, QString *error)
{
    return (file.flush() && file.commit()) || failed(file, error);
}

bool write(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return failed(file, error);
    return commit(file, error);
}

} // namespace WholeFile
