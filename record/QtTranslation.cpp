/*
 * Loads Qt's own translated texts for the default locale and installs them in the application.
 */
#include "record/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTranslation {

QTranslator *install(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Null tells the caller that nothing was installed; on success the application, as parent,
        // owns the translator.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace QtTranslation
