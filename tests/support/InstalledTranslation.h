#pragma once

#include <QFile>
#include <QLibraryInfo>
#include <QString>

// Whether Qt's own translation for the language ("ru", "ar") is installed where Qt looks for it.
inline bool qtHasTranslation(const QString &language)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + language
        + QStringLiteral(".qm"));
}
