#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One entry that the command line names or that a named folder holds.
struct SourceFile
{
    QByteArray path; // as the file system names it: bytes, whatever their encoding
    QString shown; // the name for the report and the tables (ShownName)
    QString problem; // why it is not read; "" for a file to read
};

// A record file's content and what identifies the file.
struct SourceContent
{
    QByteArray bytes;
    QString problem; // "" when the bytes were read
    qint64 modifiedMs = 0; // since the epoch
};

// The record files that the command line names.
namespace SourceFiles {

// In the order of the arguments: a folder gives the entries named "*.zay" (any case of the
// extension) found anywhere below it, hidden ones and linked folders left out, sorted by path;
// any other argument is a file to read as given, whatever its name. A file reached twice is
// listed once, where it is first reached. Entries named "*.zay" that are not files (a FIFO, a
// socket, a device, a dangling or looping link, a link to a folder or out of the named folder),
// whose path is longer than the system allows, or folders that cannot be listed, are listed
// with their problem, so that none is skipped in silence.
std::vector<SourceFile> collect(const QStringList &arguments);

// Reads a record file without ever waiting: only a regular file is read, and no more than a
// record holds.
SourceContent read(const QByteArray &path);

// The path with every link resolved, so that "./a.zay" and "a.zay" are one; the path itself when
// it cannot be resolved.
QByteArray realPath(const QByteArray &path);

// Whether the path names one of the files (the same file, by device and inode, whatever the
// path).
bool isOneOf(const QString &path, const std::vector<SourceFile> &files);

} // namespace SourceFiles
