/*
 * Installs the qtbase catalogue for the default locale, or leaves Qt's built-in texts in place.
 */
#include "startup/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ToolkitTranslation {

QTranslator *install(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // Less specific names are tried too: for de_AT, qtbase_de serves where qtbase_de_AT is absent.
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace ToolkitTranslation
