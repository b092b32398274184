#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

// A folder in which no file can be made while this lives, though the files it holds can still be
// written: the folder loses its write permission, and a process running as root acts as "nobody"
// meanwhile, since permissions do not hold root back. The folder and the way to it must be open
// to others (0755) for "nobody" to reach its files.
class LockedFolder
{
public:
    explicit LockedFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        ::chmod(m_path.constData(), 0555);
        if (::geteuid() == 0)
            m_wasRoot = ::seteuid(Nobody) == 0;
    }
    ~LockedFolder()
    {
        if (m_wasRoot && ::seteuid(0) != 0)
            qFatal("cannot become root again");
        ::chmod(m_path.constData(), 0755);
    }
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    // False where the file system lets a file be made all the same.
    bool holds() const
    {
        QFile probe(QString::fromLocal8Bit(m_path) + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

    static constexpr uid_t Nobody = 65534;

private:
    QByteArray m_path;
    bool m_wasRoot = false;
};
