#pragma once

// Names that are no regular file, made in a folder the test owns: a FIFO, loops of links, a
// device node, a folder, and links to them. The device is the null device: a node of the test's own
// where it may make one (as root), otherwise a link to /dev/null, which is only ever looked at.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace NonRegularFiles {

struct Entry
{
    QString name; // in the folder
    QString what;
};

// What the path names, links not followed: its kind, identity and size. The same before and after
// means untouched.
inline QByteArray identity(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "<none>";
    return QByteArray::number(st.st_mode, 8) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' '
        + QByteArray::number(quint64(st.st_rdev)) + ' ' + QByteArray::number(qint64(st.st_size));
}

// The system's null device is still the character device 1,3.
inline bool systemNullIsTheDevice()
{
    struct stat st;
    return ::lstat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

// Makes them in the folder; empty when one could not be made.
inline QList<Entry> make(const QString &folder)
{
    const QDir dir(folder);
    const auto at = [&](const char *name) { return QFile::encodeName(dir.filePath(QString::fromLatin1(name))); };
    if (::mkfifo(at("fifo").constData(), 0600) != 0 || ::symlink("loop", at("loop").constData()) != 0
        || ::symlink("ring2", at("ring1").constData()) != 0 || ::symlink("ring1", at("ring2").constData()) != 0
        || ::symlink("fifo", at("to-fifo").constData()) != 0 || ::mkdir(at("folder").constData(), 0700) != 0
        || ::symlink("folder", at("to-folder").constData()) != 0)
        return {};
    QList<Entry> made = {{QStringLiteral("fifo"), QStringLiteral("a FIFO")},
        {QStringLiteral("loop"), QStringLiteral("a link to itself")},
        {QStringLiteral("ring1"), QStringLiteral("two links in a ring")},
        {QStringLiteral("to-fifo"), QStringLiteral("a link to a FIFO")},
        {QStringLiteral("folder"), QStringLiteral("a folder")},
        {QStringLiteral("to-folder"), QStringLiteral("a link to a folder")}};
    const bool ownNode = ::geteuid() == 0 && ::mknod(at("device").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (ownNode) {
        made.append({QStringLiteral("device"), QStringLiteral("a device node")});
        if (::symlink("device", at("to-device").constData()) != 0)
            return {};
    } else if (::symlink("/dev/null", at("to-device").constData()) != 0) {
        return {};
    }
    made.append({QStringLiteral("to-device"), QStringLiteral("a link to a device")});
    return made;
}

} // namespace NonRegularFiles
