#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QTemporaryDir;
class QTemporaryFile;

// Files replaced only once written out whole, and only where they are regular files.
//
// The bytes go to a temporary file beside the target, unnamed where the file system allows, that
// is renamed over the target once complete: a failed or killed write leaves an earlier file as it
// was. A target that is a link is followed, and the file it leads to is replaced; one that is,
// after links, no regular file (a device, a FIFO, a socket, a folder, a loop of links) is refused
// and left untouched. A temporary's name is the target's, hidden, with the program's marker:
// ".NAME.zayavka-XXXXXX". A writer that is killed may leave one; the next writer of that target
// removes it, and nothing else: no name without the marker, no temporary another writer still
// holds (each is locked while in use).
namespace WholeFile {

enum class Result {
    Written,
    NotAFile, // the target is there, after links, but is no regular file
    CannotCreate, // no file of that name can be made: no such folder, no permission, a name refused
    CannotWrite, // the bytes could not be written in full
};

// Why a write to the device failed: its error, or the system's where it names none (a write cut
// short at a full disk or the file size limit is not an error to Qt).
QString reason(const QIODevice &device);

// Whether the target may be replaced: Written when it is a regular file, after links, or is not
// there yet; otherwise why not.
Result check(const QString &target);

// What a writer does with the temporaries that killed writers of its target left.
enum class Leftovers {
    Removed, // removed before writing
    LeftToFolder, // removed by removeLeftovers(folder, ...), once for a folder of many targets
};

// One replacement: open(), write to device(), commit(). Destroyed uncommitted, it leaves the target
// as it was and no temporary.
class Replacement
{
public:
    explicit Replacement(const QString &target, Leftovers leftovers = Leftovers::Removed);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    Result open();
    QIODevice *device() const;
    // Flushes and syncs the bytes and renames the temporary over the target.
    Result commit();
    // Why open() or commit() failed, or a write to the device: the system's words, in the user's
    // language where the system has them.
    QString errorString() const;

private:
    Result fail(Result result, const QString &why);
    // Looks at the target after links: Written where it is a regular file or none (its mode in
    // `mode`, -1 for none), a failure otherwise.
    Result inspectTarget(int *mode);

    QString m_target;
    QString m_final; // after links
    Leftovers m_leftovers;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
};

// Replaces the file with the bytes, whole or not at all; why not in *error, when given.
Result write(const QString &fileName, const QByteArray &bytes, Leftovers leftovers = Leftovers::Removed,
    QString *error = nullptr);

// A private folder beside the target, for a library that writes its file by name: marked and locked
// as a temporary file is, so that the next writer of the target removes it if it is left.
class WorkFolder
{
public:
    explicit WorkFolder(const QString &target);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    bool isValid() const;
    // Why the folder could not be made.
    QString errorString() const;
    QString path() const;
    QString filePath(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_lock = -1;
};

// Removes, in the folder, the temporaries that killed writers left for targets whose names `ours`
// accepts; false when one of them could not be removed.
bool removeLeftovers(const QString &folder, const std::function<bool(const QString &targetName)> &ours);

} // namespace WholeFile
