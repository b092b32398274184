#include "exporter/PageFolder.h"

#include "exporter/ShownName.h"
#include "exporter/SourceFiles.h"
#include "record/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

const QString ListName = QStringLiteral(".zayavka-export-pages");

// A name this program gives a page: the record's name, "-", eight hex digits, ".pdf".
bool isPageName(const QString &name)
{
    constexpr qsizetype Hash = 8;
    const QString suffix = QStringLiteral(".pdf");
    if (!name.endsWith(suffix) || name.size() < Hash + 1 + suffix.size())
        return false;
    const qsizetype hashAt = name.size() - suffix.size() - Hash;
    if (name.at(hashAt - 1) != u'-')
        return false;
    for (const QChar c : QStringView(name).mid(hashAt, Hash))
        if (!(c.isDigit() || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

} // namespace

PageFolder::PageFolder(const QString &folder)
    : m_folder(folder)
{
    // What killed runs left of their pages and lists, and nothing else.
    WholeFile::removeLeftovers(folder, [](const QString &name) { return name == ListName || isPageName(name); });
}

QString PageFolder::pagePath(const QByteArray &recordPath)
{
    const qsizetype slash = recordPath.lastIndexOf('/');
    QByteArray base = recordPath.mid(slash + 1);
    if (base.toLower().endsWith(".zay"))
        base.chop(4);
    // The shown form: no control character, no byte that is not UTF-8; short enough for any
    // file system.
    QString stem = ShownName::of(base).left(100);
    stem.replace(u'/', u'_');
    const QByteArray hash
        = QCryptographicHash::hash(SourceFiles::realPath(recordPath), QCryptographicHash::Sha1).toHex().left(8);
    const QString name = QStringLiteral("%1-%2.pdf").arg(stem, QString::fromLatin1(hash));
    m_names.insert(name);
    return QDir(m_folder).filePath(name);
}

bool PageFolder::finish(QStringList *problems)
{
    const QDir dir(m_folder);
    const QString listPath = dir.filePath(ListName);
    bool ok = true;
    QFile earlier(listPath);
    if (earlier.open(QIODevice::ReadOnly)) {
        const QStringList names = QString::fromUtf8(earlier.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &name : names) {
            // Only the names this program gives: a plain file name ending in ".pdf".
            if (m_names.contains(name) || name.contains(u'/') || !name.endsWith(QStringLiteral(".pdf")))
                continue;
            QFile page(dir.filePath(name));
            if (page.exists() && !page.remove()) {
                problems->append(QStringLiteral("%1: не удалось удалить страницу прошлого запуска: %2")
                                     .arg(ShownName::of(QFile::encodeName(page.fileName())), page.errorString()));
                ok = false;
            }
        }
    }
    QStringList names(m_names.begin(), m_names.end());
    names.sort();
    QString error;
    if (WholeFile::write(listPath, (names.join(u'\n') + u'\n').toUtf8(), WholeFile::Leftovers::LeftToFolder, &error)
        != WholeFile::Result::Written) {
        problems->append(QStringLiteral("%1: не удалось записать список страниц: %2")
                             .arg(ShownName::of(QFile::encodeName(listPath)), error));
        ok = false;
    }
    return ok;
}
