#include "record/WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Between the target's name and the six characters that QTemporaryFile and QTemporaryDir make unique.
const QString Marker = QStringLiteral(".zayavka-");
constexpr qsizetype UniqueLength = 6;
// Links followed before a chain counts as a loop, as the kernel counts (SYMLOOP_MAX).
constexpr int MostLinks = 40;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a write to the target reaches: links followed as the kernel follows them, so that a link
// that leads nowhere names the file to make. Empty for a loop.
QString afterLinks(const QString &target)
{
    // Made absolute first: QFileInfo::symLinkTarget() resolves a relative link of a relative path
    // against the wrong folder.
    QFileInfo info(QFileInfo(target).absoluteFilePath());
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == MostLinks)
            return QString();
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

// Whether the file (links already followed) may be replaced; its permission bits when it is there,
// -1 when it is not.
WholeFile::Result inspect(const QString &file, int *mode)
{
    *mode = -1;
    if (file.isEmpty())
        return WholeFile::Result::NotAFile;
    struct stat st;
    if (::lstat(native(file).constData(), &st) != 0)
        return errno == ENOENT ? WholeFile::Result::Written : WholeFile::Result::CannotCreate;
    if (!S_ISREG(st.st_mode))
        return WholeFile::Result::NotAFile;
    *mode = int(st.st_mode & 0777);
    return WholeFile::Result::Written;
}

// The permission bits a new file gets, as open(2) would give it.
mode_t newFileMode()
{
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// The part of a temporary's name that stands for its target: the target's name, cut where the name
// with the marker would be longer than the folder's file system allows.
QString targetPart(const QString &folder, QString name)
{
    long limit = ::pathconf(native(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const qsizetype room = qsizetype(limit) - 1 - Marker.size() - UniqueLength;
    while (!name.isEmpty() && native(name).size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

QString temporaryTemplate(const QString &folder, const QString &part)
{
    return folder + QStringLiteral("/.") + part + Marker + QString(UniqueLength, u'X');
}

// The target part of a temporary's name, or a null string for a name that is no temporary's.
QString partOf(const QString &name)
{
    const qsizetype markerAt = name.size() - UniqueLength - Marker.size();
    if (markerAt < 1 || !name.startsWith(u'.') || QStringView(name).mid(markerAt, Marker.size()) != Marker)
        return QString();
    for (const QChar c : QStringView(name).last(UniqueLength))
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return QString();
    return name.mid(1, markerAt - 1);
}

// Removes the temporary unless its writer still holds it: a writer keeps its temporary locked, and
// the lock goes with the writer.
bool removeUnlessHeld(const QString &path)
{
    const QByteArray name = native(path);
    struct stat seen;
    if (::lstat(name.constData(), &seen) != 0 || !(S_ISREG(seen.st_mode) || S_ISDIR(seen.st_mode)))
        return true;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool removed = true;
    struct stat opened;
    if (::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (S_ISDIR(opened.st_mode))
            removed = QDir(path).removeRecursively();
        else
            removed = ::unlink(name.constData()) == 0 || errno == ENOENT;
    }
    ::close(fd);
    return removed;
}

// Why a target is refused when, after links, it is no regular file.
QString notAFile()
{
    return QStringLiteral("это не обычный файл; он не заменяется");
}

void removeLeftoversOf(const QString &folder, const QString &part)
{
    WholeFile::removeLeftovers(folder, [&](const QString &name) { return name == part; });
}

} // namespace

namespace WholeFile {

QString reason(const QIODevice &device)
{
    // A device that was never told of an error says what a new one says.
    const int system = errno;
    if (device.errorString() != QFile().errorString() || system == 0)
        return device.errorString();
    return qt_error_string(system);
}

Result check(const QString &target)
{
    if (target.isEmpty())
        return Result::CannotCreate;
    int mode;
    return inspect(afterLinks(target), &mode);
}

Replacement::Replacement(const QString &target, Leftovers leftovers)
    : m_target(target)
    , m_leftovers(leftovers)
{ }

Replacement::~Replacement() = default;

Result Replacement::fail(Result result, const QString &why)
{
    m_error = why;
    return result;
}

QString Replacement::errorString() const
{
    if (!m_error.isEmpty() || !m_file)
        return m_error;
    return reason(*m_file);
}

Result Replacement::inspectTarget(int *mode)
{
    const Result found = inspect(m_final, mode);
    if (found == Result::NotAFile)
        return fail(found, notAFile());
    if (found != Result::Written)
        return fail(found, qt_error_string(errno));
    return found;
}

Result Replacement::open()
{
    if (m_target.isEmpty())
        return fail(Result::CannotCreate, qt_error_string(ENOENT));
    m_final = afterLinks(m_target);
    int mode;
    if (const Result found = inspectTarget(&mode); found != Result::Written)
        return found;
    // As QSaveFile: a file that may not be written is not replaced either.
    if (mode >= 0 && ::access(native(m_final).constData(), W_OK) != 0)
        return fail(Result::CannotCreate, qt_error_string(errno));
    const QFileInfo info(m_final);
    const QString folder = info.absolutePath();
    const QString part = targetPart(folder, info.fileName());
    if (m_leftovers == Leftovers::Removed)
        removeLeftoversOf(folder, part);
    m_file = std::make_unique<QTemporaryFile>(temporaryTemplate(folder, part));
    if (!m_file->open()) {
        const QString why = m_file->errorString();
        m_file.reset();
        return fail(Result::CannotCreate, why);
    }
    const int fd = m_file->handle();
    // Held until the temporary is renamed or removed, so that no other writer takes it for a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // The permissions of the file it replaces, or those of a new file.
    if (::fchmod(fd, mode >= 0 ? mode_t(mode) : newFileMode()) != 0)
        return fail(Result::CannotCreate, qt_error_string(errno));
    return Result::Written;
}

QIODevice *Replacement::device() const
{
    return m_file.get();
}

Result Replacement::commit()
{
    if (!m_file || !m_file->isOpen())
        return fail(Result::CannotWrite, m_error.isEmpty() ? qt_error_string(EBADF) : m_error);
    // QFile's buffer first: a failure to write it out is a failed write.
    if (!m_file->flush())
        return fail(Result::CannotWrite, reason(*m_file));
    if (::fdatasync(m_file->handle()) != 0 && errno != EINVAL)
        return fail(Result::CannotWrite, qt_error_string(errno));
    // Looked at again: what was a file may have become something else meanwhile.
    int mode;
    if (const Result found = inspectTarget(&mode); found != Result::Written)
        return found;
    // An unnamed temporary takes its marked name here.
    const QString temporary = m_file->fileName();
    if (temporary.isEmpty())
        return fail(Result::CannotCreate, m_file->errorString());
    if (std::rename(native(temporary).constData(), native(m_final).constData()) != 0)
        return fail(Result::CannotCreate, qt_error_string(errno));
    m_file->setAutoRemove(false);
    m_file.reset();
    return Result::Written;
}

Result write(const QString &fileName, const QByteArray &bytes, Leftovers leftovers, QString *error)
{
    Replacement file(fileName, leftovers);
    Result result = file.open();
    if (result == Result::Written && file.device()->write(bytes) != bytes.size())
        result = Result::CannotWrite;
    if (result == Result::Written)
        result = file.commit();
    if (result != Result::Written && error)
        *error = file.errorString();
    return result;
}

WorkFolder::WorkFolder(const QString &target)
{
    const QString final = afterLinks(target);
    if (final.isEmpty())
        return;
    const QFileInfo info(final);
    const QString folder = info.absolutePath();
    const QString part = targetPart(folder, info.fileName());
    removeLeftoversOf(folder, part);
    m_dir = std::make_unique<QTemporaryDir>(temporaryTemplate(folder, part));
    if (!m_dir->isValid())
        return;
    m_lock = ::open(native(m_dir->path()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX | LOCK_NB);
}

WorkFolder::~WorkFolder()
{
    m_dir.reset();
    if (m_lock >= 0)
        ::close(m_lock);
}

bool WorkFolder::isValid() const
{
    return m_dir && m_dir->isValid();
}

QString WorkFolder::errorString() const
{
    return m_dir ? m_dir->errorString() : notAFile();
}

QString WorkFolder::path() const
{
    return m_dir ? m_dir->path() : QString();
}

QString WorkFolder::filePath(const QString &name) const
{
    return m_dir ? m_dir->filePath(name) : QString();
}

bool removeLeftovers(const QString &folder, const std::function<bool(const QString &targetName)> &ours)
{
    bool ok = true;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString part = partOf(entries.fileName());
        if (!part.isNull() && ours(part))
            ok = removeUnlessHeld(entries.filePath()) && ok;
    }
    return ok;
}

} // namespace WholeFile
