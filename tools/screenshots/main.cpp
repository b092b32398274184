#include "app/Application.h"
#include "app/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QTabWidget>

#include <cstdio>

namespace {

// One picture: the top-level page, the nested work page (-1 for none) and the file's name.
struct Shot
{
    int page;
    int workPage;
    const char *file;
};

constexpr Shot Shots[] = {
    {0, -1, "personal.png"},
    {1, 0, "work-main.png"},
    {1, 1, "work-rubric.png"},
    {1, 2, "work-genre.png"},
    {1, 3, "work-tests.png"},
    {1, 4, "work-people.png"},
    {2, -1, "attendance.png"},
    {3, -1, "additional.png"},
};

void print(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stderr);
}

// The window as it is drawn now, without a focused field's caret or selection.
bool save(TForm1 &form, const QDir &dir, const char *file)
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QApplication::processEvents();
    const QString path = dir.filePath(QString::fromLatin1(file));
    // The pictures hold few colours; 8 bits a pixel keeps the files small without visible loss.
    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (!image.save(path, "PNG")) {
        print(QStringLiteral("Не удалось записать %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    print(QDir::toNativeSeparators(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp(app);
    // The pages as a Russian user sees them: the date of birth in the Russian short format.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Рисует страницы анкеты в файлы PNG."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Папка для рисунков (docs/screenshots)."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    const QDir dir(args.isEmpty() ? QStringLiteral("docs/screenshots") : args.first());
    if (!QDir().mkpath(dir.path())) {
        print(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir.path())));
        return 1;
    }

    TForm1 form;
    // Without a font that has Cyrillic letters the captions would come out as boxes.
    const QString family = QFontInfo(form.font()).family();
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic)) {
        print(QStringLiteral("В шрифте %1 нет кириллицы; установите fonts-dejavu-core").arg(family));
        return 1;
    }
    form.show();

    bool ok = true;
    for (const Shot &shot : Shots) {
        form.TabbedNotebook1->setCurrentIndex(shot.page);
        if (shot.workPage >= 0)
            form.TabbedNotebook2->setCurrentIndex(shot.workPage);
        ok = save(form, dir, shot.file) && ok;
    }

    // The attendance page as a participant leaves it who comes, wants to be met and needs a
    // dormitory place: the three boxes clicked in the order in which they show, as a user must.
    form.TabbedNotebook1->setCurrentIndex(2);
    for (QCheckBox *box : {form.CheckBox3, form.CheckBox4, form.CheckBox5})
        box->click();
    ok = save(form, dir, "attendance-travel.png") && ok;
    return ok ? 0 : 1;
}
