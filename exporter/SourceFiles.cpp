#include "exporter/SourceFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace SourceFiles {

QStringList collect(const QStringList &arguments)
{
    QStringList files;
    QSet<QString> seen;
    const auto add = [&](const QString &path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        const QString identity = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
        if (!seen.contains(identity)) {
            seen.insert(identity);
            files.append(path);
        }
    };
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            add(argument);
            continue;
        }
        QStringList found;
        QDirIterator it(
            QDir::cleanPath(argument), {QStringLiteral("*.zay")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
        found.sort();
        for (const QString &path : std::as_const(found))
            add(path);
    }
    return files;
}

} // namespace SourceFiles
