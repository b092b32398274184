/*
 * Turns the command line into an ExportOptions and hands it to Exporter::run, whose result becomes
 * the exit code. The raw arguments are scanned first, because the kind of Qt application has to be
 * settled before the parser can run. Parsing follows, then help and version, then a check of each
 * value as it is copied into the options. A bad value ends the program through usageError before
 * the export has begun, so a mistyped call writes no output.
 */
#include "Version.h"
#include "exporter/Exporter.h"
#include "startup/ToolkitTranslation.h"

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
        // After a bare "--" Qt takes everything as a positional argument, so a file named "--pdf"
        // there does not ask for pages.
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char *option : {"--pdf", "--pdf-book"}) {
            const size_t length = std::strlen(option);
            // The character after the name must end the argument or be "=". Thus "--pdf" and
            // "--pdf=out" match, while "--pdfx" does not; "--pdf-book" fails against the first
            // name, where "-" follows, and matches the second.
            if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

// Relies on the application name, so call it only after main has set that.
int usageError(const QString &message)
{
    // Both values go into one arg() call, so a "%1" inside the message, perhaps typed by the user,
    // is not replaced in its turn.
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
        // The platform plugin is chosen in this constructor, so the variable has to be set before
        // it. A value the user has set is kept.
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zayavka-export"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAYAVKA_PRODUCT_VERSION));
    // Comes before the parser is set up, since Qt looks up the descriptions of its built-in
    // options as they are added.
    ToolkitTranslation::install(*app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Сводит файлы заявок участников (.zay) в одну таблицу CSV, рабочую книгу XLSX\n"
                       "и печатные страницы PDF.\n"
                       "Без --csv, --xlsx, --pdf и --pdf-book таблица идёт в стандартный вывод, а отчёт - в "
                       "стандартный\nпоток ошибок; иначе отчёт идёт в стандартный вывод.\n"
                       "Код выхода: 0 - прочитаны все файлы, 1 - какие-то не прочитаны или не заявки, 2 - неверный\n"
                       "вызов, "
                       "3 - не удалось записать таблицу, книгу или страницу."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption csvOption(QStringLiteral("csv"),
        QStringLiteral("Записать таблицу в файл <ФАЙЛ> (\"-\" - в стандартный вывод)."), QStringLiteral("ФАЙЛ"));
    const QCommandLineOption separatorOption(QStringLiteral("separator"),
        QStringLiteral("Разделитель ячеек таблицы: \";\" (по умолчанию) или \",\"."), QStringLiteral("ЗНАК"),
        QStringLiteral(";"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
        QStringLiteral("Записать в папку <ПАПКА> по странице PDF на каждую заявку."), QStringLiteral("ПАПКА"));
    const QCommandLineOption xlsxOption(QStringLiteral("xlsx"),
        QStringLiteral("Записать рабочую книгу организаторов в файл <ФАЙЛ>: главные столбцы, все ответы,\n"
                       "списки общежития, мест по ночам, встречи, докладов по рубрикам и рассылки, итоги."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption bookOption(QStringLiteral("pdf-book"),
        QStringLiteral("Записать все заявки, по алфавиту, в один файл PDF <ФАЙЛ>."), QStringLiteral("ФАЙЛ"));
    const QCommandLineOption yearOption(QStringLiteral("year"),
        QStringLiteral("Год конференции для дат приезда и отъезда (по умолчанию текущий)."), QStringLiteral("ГОД"));
    parser.addOption(csvOption);
    parser.addOption(separatorOption);
    parser.addOption(pdfOption);
    parser.addOption(bookOption);
    parser.addOption(xlsxOption);
    parser.addOption(yearOption);
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ_ИЛИ_ПАПКА"),
        QStringLiteral("Файлы заявок или папки, в которых ищутся файлы .zay."), QStringLiteral("ФАЙЛ_ИЛИ_ПАПКА..."));

    // parse() is used because process() would itself exit with code 1 on an error, which here
    // means unread files; a wrong call has to give 2.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // showHelp and showVersion end the process. They stand before the check for inputs, so that
    // "--help" alone is accepted.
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
    // The check above leaves exactly one character, so at(0) is valid; without the option the
    // default ";" arrives here.
    options.separator = separator.at(0);
    options.pdfFolder = parser.value(pdfOption);
    // "--pdf=" counts as set but has an empty value, which the path alone could not tell from an
    // option not given. The other outputs are checked likewise.
    if (parser.isSet(pdfOption) && options.pdfFolder.isEmpty())
        return usageError(QStringLiteral("не названа папка для страниц PDF"));
    options.pdfBook = parser.value(bookOption);
    if (parser.isSet(bookOption) && options.pdfBook.isEmpty())
        return usageError(QStringLiteral("не назван файл книги PDF"));
    options.xlsxPath = parser.value(xlsxOption);
    if (parser.isSet(xlsxOption) && options.xlsxPath.isEmpty())
        return usageError(QStringLiteral("не назван файл рабочей книги"));
    // Without the option, options.year keeps the value ExportOptions gave it. Text such as "20x5"
    // clears ok, and "1899" fails the range.
    if (parser.isSet(yearOption)) {
        bool ok = false;
        options.year = parser.value(yearOption).toInt(&ok);
        // The years that a workbook's date cells can hold.
        if (!ok || options.year < 1900 || options.year > 9999)
            return usageError(QStringLiteral("год конференции может быть только числом от 1900 до 9999, а не \"%1\"")
                                  .arg(parser.value(yearOption)));
    }
    // The table is made when asked for, or when no other output is. No options give true with an
    // empty csvPath; "--xlsx a.xlsx" alone gives false; adding "--csv t.csv" gives both.
    options.csv
        = parser.isSet(csvOption) || !(parser.isSet(pdfOption) || parser.isSet(bookOption) || parser.isSet(xlsxOption));
    options.csvPath = parser.value(csvOption);
    if (parser.isSet(csvOption) && options.csvPath.isEmpty())
        return usageError(QStringLiteral("не назван файл таблицы"));

    // The report must not mix with the table: with "--csv -" the table takes standard output and
    // the report goes to stderr.
    return Exporter::run(options, Exporter::csvToStandardOutput(options) ? stderr : stdout);
}
