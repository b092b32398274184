#include "app/Application.h"
#include "Version.h"
#include "app/AltLetterGuard.h"
#include "app/WheelGuard.h"
#include "form/WindowFont.h"
#include "startup/ToolkitTranslation.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QSettings>
#include <QString>

// The resources live in a static library, so they are registered by hand.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace Application {

QString title()
{
    return QStringLiteral("Заявка участника");
}

void setUp(QApplication &app)
{
    initResources();
    // The name is also the window class that the desktop entry names (StartupWMClass).
    QApplication::setApplicationName(QStringLiteral("zayavka"));
    QApplication::setApplicationVersion(QStringLiteral(ZAYAVKA_PRODUCT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.example.zayavka"));
    // The icon belongs to the application; the window sets none of its own.
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/zayavka.png")));
    // A right-to-left translation would mirror the whole form; the form is laid out left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    ToolkitTranslation::install(app);
    // The window's font is the application's too: the drop-down menu and the tooltips show in
    // the face of the window they belong to, and Qt's fields, which lay their text out in the
    // application's font before they take the window's, load no second face.
    QApplication::setFont(windowFont());
    app.installEventFilter(new WheelGuard(&app));
    app.installEventFilter(new AltLetterGuard(&app));
    // Qt's file dialog keeps its folders, sidebar and columns in the user's settings whenever one
    // closes. The program keeps nothing between runs: the user's settings lie where none can be
    // read or written.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

QFont dialogFont()
{
    // Whole, so that nothing of the application's font fills in what the desktop's leaves open.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace Application
