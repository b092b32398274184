#include "app/Application.h"
#include "app/Translations.h"
#include "app/WheelGuard.h"

#include <QApplication>
#include <QIcon>

// The resources live in a static library, so they are registered by hand.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace Application {

void setUp(QApplication &app)
{
    initResources();
    QApplication::setApplicationName(QStringLiteral("zayavka"));
    QApplication::setApplicationDisplayName(QStringLiteral("Заявка участника"));
    QApplication::setApplicationVersion(QStringLiteral(ZAYAVKA_PRODUCT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.example.zayavka"));
    // The icon belongs to the application; the window sets none of its own.
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/zayavka.png")));
    Translations::installQtTranslation(app);
    app.installEventFilter(new WheelGuard(&app));
}

} // namespace Application
