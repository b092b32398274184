/*
 * Starts the organisers' program: it sets the application's identity, installs the toolkit
 * translation, reads the command line, then opens the window on the folder given or on the last
 * one.
 */
#include "Version.h"
#include "organisers/OrganisersWindow.h"
#include "startup/ToolkitTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The name is also the window class that the desktop entry names (StartupWMClass).
    QApplication::setApplicationName(QStringLiteral("zayavka-organisers"));
    QApplication::setOrganizationName(QStringLiteral("zayavka"));
    QApplication::setApplicationVersion(QStringLiteral(ZAYAVKA_PRODUCT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.example.zayavka.organisers"));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/zayavka-organisers.png")));
    ToolkitTranslation::install(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Заявки конференции: папка заявок участников (.zay) в одной таблице."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("ПАПКА"),
        QStringLiteral("Папка заявок; без неё открывается папка прошлого запуска."), QStringLiteral("[ПАПКА]"));
    // Ends the process itself for help, version or an unknown option, so no window is made then.
    parser.process(app);

    // Declared before the window, which holds a pointer to it, and so destroyed after it.
    QSettings settings(QStringLiteral("zayavka"), QStringLiteral("zayavka-organisers"));
    OrganisersWindow window(&settings);
    window.show();
    // Only the first folder is used; further arguments are ignored.
    if (!parser.positionalArguments().isEmpty())
        window.openFolder(parser.positionalArguments().constFirst());
    else
        window.openLastFolder();
    return QApplication::exec();
}
