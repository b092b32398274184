#include "Version.h"
#include "exporter/Exporter.h"
#include "record/QtTranslation.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Pages need fonts, and so a GUI application; a table alone does not. The choice is made
// before Qt parses the command line, so it looks at the raw arguments.
bool wantsPages(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    }
    return false;
}

int usageError(const QString &message)
{
    const QString text
        = QStringLiteral("%1: %2\nПодробнее: %1 --help\n").arg(QCoreApplication::applicationName(), message);
    std::fputs(text.toUtf8().constData(), stderr);
    return ExitCode::Usage;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app;
    if (wantsPages(argc, argv)) {
        // Organisers may run this on a server without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zayavka-export"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAYAVKA_PRODUCT_VERSION));
    QtTranslation::install(*app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Сводит файлы заявок участников (.zay) в одну таблицу CSV и печатные страницы PDF.\n"
                       "Без --csv и --pdf таблица идёт в стандартный вывод, а отчёт - в стандартный поток "
                       "ошибок;\nиначе отчёт идёт в стандартный вывод.\n"
                       "Код выхода: 0 - прочитаны все файлы, 1 - какие-то не прочитаны, 2 - неверный вызов,\n"
                       "3 - не удалось записать таблицу или страницу."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption csvOption(QStringLiteral("csv"),
        QStringLiteral("Записать таблицу в файл <ФАЙЛ> (\"-\" - в стандартный вывод)."), QStringLiteral("ФАЙЛ"));
    const QCommandLineOption separatorOption(QStringLiteral("separator"),
        QStringLiteral("Разделитель ячеек таблицы: \";\" (по умолчанию) или \",\"."), QStringLiteral("ЗНАК"),
        QStringLiteral(";"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
        QStringLiteral("Записать в папку <ПАПКА> по странице PDF на каждую заявку."), QStringLiteral("ПАПКА"));
    parser.addOption(csvOption);
    parser.addOption(separatorOption);
    parser.addOption(pdfOption);
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ_ИЛИ_ПАПКА"),
        QStringLiteral("Файлы заявок или папки, в которых ищутся файлы .zay."), QStringLiteral("ФАЙЛ_ИЛИ_ПАПКА..."));

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(ExitCode::Success);
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QCoreApplication::arguments()); // prints Qt's options too, and exits
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    ExportOptions options;
    options.inputs = parser.positionalArguments();
    if (options.inputs.isEmpty())
        return usageError(QStringLiteral("не названы файлы или папки заявок"));
    const QString separator = parser.value(separatorOption);
    if (separator != QStringLiteral(";") && separator != QStringLiteral(","))
        return usageError(QStringLiteral("разделитель может быть только \";\" или \",\", а не \"%1\"").arg(separator));
    options.separator = separator.at(0);
    options.pdfFolder = parser.value(pdfOption);
    if (parser.isSet(pdfOption) && options.pdfFolder.isEmpty())
        return usageError(QStringLiteral("не названа папка для страниц PDF"));
    options.csv = parser.isSet(csvOption) || !parser.isSet(pdfOption);
    options.csvPath = parser.value(csvOption);
    if (parser.isSet(csvOption) && options.csvPath.isEmpty())
        return usageError(QStringLiteral("не назван файл таблицы"));

    return Exporter::run(options, Exporter::csvToStandardOutput(options) ? stderr : stdout);
}
