#include "app/Translations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

QTranslator *installQtTranslation(QCoreApplication &app)
{
    // A right-to-left translation would mirror the whole form; the form is laid out left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace Translations
