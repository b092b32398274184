/*
 * Turns the command line's arguments into a list of files to read, and reads one such file into
 * memory within the record's capacity. A named folder is walked by FolderScan, which collects
 * readable files and problems in one list; collect sorts that list and drops files already met, by
 * device and inode. An entry with an empty problem is the one to pass to read, which checks the
 * opened file again, since it may have changed after the walk.
 */
#include "exporter/SourceFiles.h"

#include "exporter/ShownName.h"
#include "record/LineText.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the error as an argument and not from errno, so that a caller can save it before a cleanup
// call that may overwrite it.
QString systemError(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("нет такого файла");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на чтение");
    case ELOOP:
        return QStringLiteral("ссылки замыкаются в кольцо");
    case ENAMETOOLONG:
        return QStringLiteral("путь длиннее, чем допускает система");
    case ENOTDIR:
        return QStringLiteral("часть пути - не папка");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENXIO:
        return QStringLiteral("устройство недоступно");
    default:
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

// Why an entry of this kind is not a record file; "" for a regular file.
QString kindProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(mode))
        return QStringLiteral("это канал (FIFO), а не файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не файл");
    return QStringLiteral("это не обычный файл");
}

bool isRecordName(const QByteArray &name)
{
    // A name that is only ".zay" has no more than four bytes and is not taken.
    return name.size() > 4 && name.right(4).toLower() == ".zay";
}

// The file's identity, by device and inode once the links are followed.
QByteArray identityOf(const QByteArray &path)
{
    struct stat st;
    // A file that cannot be examined is known by its path instead. The prefix keeps such a key
    // apart from the "device:inode" keys, which begin with a digit.
    if (::stat(path.constData(), &st) != 0)
        return QByteArray("path:") + path;
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

// Walks a folder through descriptors, so that a path longer than the system's limit can still be
// listed and reported.
class FolderScan
{
public:
    // The root is the named folder's real path: links found below it are read only when they
    // lead to a file inside it.
    FolderScan(std::vector<SourceFile> &found, const QByteArray &root)
        : m_found(found)
        , m_root(root)
    { }

    // A folder named on the command line may be a link; those found inside are not followed.
    void scan(int parent, const QByteArray &name, const QByteArray &path, bool followLink = false)
    {
        // The name is opened relative to the parent's descriptor, so the length of the whole path
        // does not matter. O_NOFOLLOW also covers a folder that was replaced by a link after visit
        // examined it: the open fails and is reported.
        const int fd
            = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
        if (fd < 0) {
            problem(path, QStringLiteral("папку не удаётся прочитать: %1").arg(systemError(errno)));
            return;
        }
        // On success the stream owns fd, and closedir closes it; on failure it is still this
        // method's to close.
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            problem(path, QStringLiteral("папку не удаётся прочитать: %1").arg(systemError(errno)));
            return;
        }
        std::vector<std::pair<QByteArray, unsigned char>> entries;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray entryName(entry->d_name);
            // This drops "." and ".." along with hidden entries; without it the walk would go back
            // into the same folder and its parent.
            if (!entryName.startsWith('.'))
                entries.emplace_back(entryName, entry->d_type);
        }
        // The stream stays open until every entry is visited, because visit and the nested scans
        // work relative to its descriptor. Each level of nesting thus holds one descriptor open.
        for (const auto &[entryName, type] : entries)
            visit(::dirfd(dir), entryName, type, path + '/' + entryName);
        ::closedir(dir);
    }

private:
    void visit(int dir, const QByteArray &name, unsigned char type, const QByteArray &path)
    {
        // Other names are dropped by the type that readdir gives, without a stat call. DT_UNKNOWN
        // has to go on, as some file systems do not tell the type and the entry may be a folder.
        const bool record = isRecordName(name);
        if (!record && type != DT_DIR && type != DT_UNKNOWN)
            return;
        struct stat own;
        if (::fstatat(dir, name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
            if (record)
                problem(path, systemError(errno));
            return;
        }
        // Folders are handled before the name is considered, so a folder called "old.zay" is
        // walked like any other.
        if (S_ISDIR(own.st_mode)) {
            scan(dir, name, path);
            return;
        }
        if (!record)
            return;
        // PATH_MAX counts the closing NUL, so a path must be shorter than it. The walk itself
        // could go on, but read opens the file by its whole path.
        if (path.size() >= PATH_MAX) {
            problem(path, QStringLiteral("путь длиннее, чем допускает система (%1 байт)").arg(path.size()));
            return;
        }
        mode_t mode = own.st_mode;
        if (S_ISLNK(own.st_mode)) {
            struct stat target;
            if (::fstatat(dir, name.constData(), &target, 0) != 0) {
                const int error = errno;
                problem(path,
                    error == ENOENT ? QStringLiteral("ссылка ведёт к файлу, которого нет")
                                    : QStringLiteral("ссылка не ведёт к файлу: %1").arg(systemError(error)));
                return;
            }
            // Linked folders are not followed, as they may lead back.
            if (S_ISDIR(target.st_mode)) {
                problem(path, QStringLiteral("ссылка ведёт к папке, а папки по ссылкам не читаются"));
                return;
            }
            if (!S_ISREG(target.st_mode)) {
                problem(path, kindProblem(target.st_mode));
                return;
            }
            // Nor are links out of the folder: a record file is never a system's file in disguise.
            char resolved[PATH_MAX];
            if (!::realpath(path.constData(), resolved)) {
                problem(path, QStringLiteral("ссылка не ведёт к файлу: %1").arg(systemError(errno)));
                return;
            }
            // The slash is added so that only whole folder names match: with the root "/data/in",
            // a link to "/data/inbox/a.zay" is outside.
            if (!QByteArray(resolved).startsWith(m_root.endsWith('/') ? m_root : m_root + '/')) {
                problem(path,
                    QStringLiteral("ссылка ведёт за пределы папки, к %1, и не читается").arg(ShownName::of(resolved)));
                return;
            }
            mode = target.st_mode;
        }
        if (!S_ISREG(mode)) {
            problem(path, kindProblem(mode));
            return;
        }
        m_found.push_back({path, ShownName::of(path), {}});
    }

    void problem(const QByteArray &path, const QString &text) { m_found.push_back({path, ShownName::of(path), text}); }

    std::vector<SourceFile> &m_found;
    QByteArray m_root;
};

bool isFolder(const QByteArray &path)
{
    // Links are followed here. A path that does not exist is no folder, so collect lists it as a
    // file and read gives the reason later.
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder's path without trailing slashes and "./" runs, as QDir::cleanPath gives it.
QByteArray cleanFolder(const QByteArray &path)
{
    return QFile::encodeName(QDir::cleanPath(QFile::decodeName(path)));
}

} // namespace

namespace SourceFiles {

std::vector<SourceFile> collect(const QStringList &arguments)
{
    std::vector<SourceFile> files;
    QSet<QByteArray> seen;
    const auto add = [&](SourceFile file) {
        // Problems are listed each time they are met; only readable files are compared by
        // identity.
        if (!file.problem.isEmpty()) {
            files.push_back(std::move(file));
            return;
        }
        const QByteArray identity = identityOf(file.path);
        if (!seen.contains(identity)) {
            seen.insert(identity);
            files.push_back(std::move(file));
        }
    };
    for (const QString &argument : arguments) {
        const QByteArray path = QFile::encodeName(argument);
        if (!isFolder(path)) {
            add({path, ShownName::of(path), {}});
            continue;
        }
        std::vector<SourceFile> found;
        const QByteArray folder = cleanFolder(path);
        FolderScan(found, realPath(folder)).scan(AT_FDCWD, folder, folder, true);
        // The order in which readdir gives entries is not defined; sorting by the path's bytes
        // makes the list the same from run to run.
        std::sort(found.begin(), found.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
        for (SourceFile &file : found)
            add(std::move(file));
    }
    return files;
}

SourceContent read(const QByteArray &path)
{
    SourceContent content;
    // Drops what was read so far, so a problem never comes with part of a file.
    const auto fail = [&](const QString &problem) {
        content.problem = problem;
        content.bytes.clear();
        return content;
    };
    if (path.isEmpty())
        return fail(systemError(ENOENT));
    // Without blocking, opening a FIFO does not wait for a writer; only a regular file is read.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(systemError(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(systemError(error));
    }
    // The kind is taken from the open descriptor, so the file tested is the file read, even if the
    // path is given to another one meanwhile.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(kindProblem(st.st_mode));
    }
    content.modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    const auto tooLarge
        = [] { return QStringLiteral("файл больше, чем вмещает запись (%1 байт)").arg(LineText::Capacity); };
    if (st.st_size > LineText::Capacity) {
        ::close(fd);
        return fail(tooLarge());
    }
    // What the file holds; a file that grew since it was measured is read on, never more than one
    // byte beyond the capacity.
    content.bytes.resize(qsizetype(st.st_size) + 1);
    // The spare byte lets the end be seen without growing the buffer: a file of 100 bytes gets
    // 101, the first read fills 100 and the next returns 0.
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.bytes.size()) {
            if (filled > LineText::Capacity)
                break;
            // A full buffer doubles, up to one byte beyond the capacity. That byte is enough to
            // tell a file that is too large from one that just fits.
            content.bytes.resize(qMin(filled * 2, qsizetype(LineText::Capacity) + 1));
        }
        const ssize_t n = ::read(fd, content.bytes.data() + filled, size_t(content.bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(systemError(error));
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    content.bytes.truncate(filled);
    if (content.bytes.size() > LineText::Capacity)
        return fail(tooLarge());
    return content;
}

QByteArray realPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : path;
}

bool isOneOf(const QString &path, const std::vector<SourceFile> &files)
{
    struct stat out;
    if (::stat(QFile::encodeName(path).constData(), &out) != 0)
        return false;
    // Inode numbers are unique only within a device, so both fields are compared. An output path
    // that does not exist yet has already given false above.
    for (const SourceFile &file : files) {
        struct stat in;
        if (file.problem.isEmpty() && ::stat(file.path.constData(), &in) == 0 && in.st_dev == out.st_dev
            && in.st_ino == out.st_ino)
            return true;
    }
    return false;
}

} // namespace SourceFiles
